/*
 * Maps role codes to write and delete rights, and picks the version a modified record gets,
 * reporting a conflict when the author's base is older than the stored version.
 */
#include "wifi/regles_mutation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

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

DecisionVersion deciderVersion(std::optional<std::uint64_t> versionStockee,
                               std::optional<std::uint64_t> versionBase, bool force) {
  // With no stored record the result is version 1 with no conflict, whatever the base.
  if (!versionStockee) return {false, 1};
  if (versionBase && !force && *versionBase < *versionStockee) return {true, 0};
  const std::uint64_t base = std::max(*versionStockee, versionBase.value_or(0));
  // Saturates at the uint64 maximum instead of wrapping to 0; for example, stored 4 and base 6
  // give 7.
  return {false, base == std::numeric_limits<std::uint64_t>::max() ? base : base + 1};
}

}  // namespace tandik
