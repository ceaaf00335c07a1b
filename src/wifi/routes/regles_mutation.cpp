/*
 * Role rights, the module-table test and version decisions for records modified over the local
 * network. A base that is older than the stored version is a conflict unless forced. Otherwise the
 * new version is one above the larger of the stored version and the base, capped at entierSurMax.
 */
#include "wifi/routes/regles_mutation.h"

#include <algorithm>
#include <array>
#include <utility>

#include "wifi/acces_json.h"
#include "wifi/limites_wifi.h"
#include "wifi/routes/cles_uniques.h"

namespace tandik {

DroitsRole droitsDuRole(std::string_view role) {
  static constexpr std::array<std::pair<std::string_view, DroitsRole>, 3> kRoles{{
      {"proprietaire", {true, true}},
      {"gestionnaire", {true, true}},
      {"operateur", {true, false}},
  }};
  for (const auto& [code, droits] : kRoles)
    if (code == role) return droits;
  return {};
}

bool estTableModule(std::string_view table) { return cleUniqueDe(table).has_value(); }

DecisionVersion deciderVersion(std::optional<std::uint64_t> versionStockee,
                               std::optional<std::uint64_t> versionBase, bool force) {
  // Absent record with a stated base and no force: marked deleted, with no version. With no base,
  // or when forced, the record is created at version 1.
  if (!versionStockee)
    return versionBase && !force ? DecisionVersion{false, 0, true} : DecisionVersion{false, 1};
  if (versionBase && !force && *versionBase < *versionStockee) return {true, 0};
  const std::uint64_t base = std::max(*versionStockee, versionBase.value_or(0));
  // Stored 3 and base 5 give 6. Any base of entierSurMax - 1 or more gives entierSurMax, so the
  // result never goes past that limit.
  return {false, std::min(base, kLimitesWifi.entierSurMax - 1) + 1};
}

std::uint64_t versionLue(const nlohmann::json& fiche) {
  const auto version = entierNonSigneDe(fiche, "version_enregistrement");
  // An absent version, or a version of 0, reads as 1.
  return version && *version >= 1 ? *version : 1;
}

}  // namespace tandik
