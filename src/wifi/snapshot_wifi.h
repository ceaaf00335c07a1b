// Application de l'instantané envoyé par le poste principal.
#pragma once

#include <nlohmann/json.hpp>

#include "wifi/etat_wifi.h"

namespace tandik {

// Remplace les membres présents et bien typés ; les modifications encore en file sont rejouées
// sur les nouvelles tables. Rend les tables remplacées, à libérer hors du verrou.
// Rejoue une modification de la file sur les tables : remplacement ou ajout de la fiche, ou
// retrait de celles du même identifiant.
void rejouer(nlohmann::json& tables, const nlohmann::json& modification);

std::shared_ptr<const nlohmann::json> appliquer_snapshot(WifiState& etat, nlohmann::json snapshot);

}  // namespace tandik
