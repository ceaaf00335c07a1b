// Application de l'instantané envoyé par le poste principal.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "wifi/etat/etat_wifi.h"
#include "wifi/instantane/lecture_instantane.h"

namespace tandik {

// Rejoue une modification de la file sur les tables : remplacement ou ajout de la fiche, ou
// retrait de celles du même identifiant.
void rejouer(TablesServies& tables, const nlohmann::json& modification);

// Remplace les membres présents et bien typés ; les modifications encore en file sont rejouées
// sur les nouvelles tables. Sans tables, pose les fiches modifiées sur les tables en place et
// rejoue par-dessus celles de la file qui les visent. Rend les tables remplacées, à libérer hors
// du verrou.
std::optional<TablesServies> appliquer_snapshot(WifiState& etat, InstantaneLu instantane);
// Même chose depuis un arbre JSON (vérifications).
std::optional<TablesServies> appliquer_snapshot(WifiState& etat, const nlohmann::json& snapshot);

}  // namespace tandik
