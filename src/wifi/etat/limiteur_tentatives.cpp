/*
 * Tracks consecutive failures per identifier in a bounded map. Once there are enough failures,
 * each new one sets a block that grows until it reaches a ceiling; a success clears the entry.
 */
#include "wifi/etat/limiteur_tentatives.h"

#include <algorithm>

#include "wifi/limites_wifi.h"

namespace tandik {

std::optional<std::int64_t> LimiteurTentatives::secondesRestantes(const std::string& identifiant,
                                                                  std::int64_t maintenantMs) const {
  const auto suivi = suivis_.find(identifiant);
  if (suivi == suivis_.end() || suivi->second.bloqueJusquaMs <= maintenantMs) return std::nullopt;
  // This rounds up. 1001 ms left gives (1001+999)/1000 = 2 s, while exactly 1000 ms gives 1 s.
  return (suivi->second.bloqueJusquaMs - maintenantMs + 999) / 1000;
}

void LimiteurTentatives::echec(const std::string& identifiant, std::int64_t maintenantMs) {
  // At capacity, a new identifier first removes every entry that is not currently blocked. This
  // includes entries below the threshold, whose bloqueJusquaMs is 0.
  if (suivis_.size() >= kLimitesWifi.tentativesSuivies && !suivis_.contains(identifiant))
    std::erase_if(suivis_,
                  [&](const auto& paire) { return paire.second.bloqueJusquaMs <= maintenantMs; });
  Suivi& suivi = suivis_[identifiant];
  ++suivi.echecsConsecutifs;
  if (suivi.echecsConsecutifs < kLimitesWifi.echecsToleres) return;
  // 30 s au cinquième échec, puis le double à chaque nouvel échec, jusqu'au plafond.
  const int doublements = std::min(suivi.echecsConsecutifs - kLimitesWifi.echecsToleres, 16);
  const std::int64_t duree =
      std::min(kLimitesWifi.premierBlocageMs << doublements, kLimitesWifi.blocageMaxMs);
  suivi.bloqueJusquaMs = maintenantMs + duree;
}

void LimiteurTentatives::succes(const std::string& identifiant) { suivis_.erase(identifiant); }

}  // namespace tandik
