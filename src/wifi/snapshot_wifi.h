// Application de l'instantané envoyé par le poste principal.
#pragma once

#include <nlohmann/json.hpp>

#include "wifi/etat_wifi.h"

namespace tandik {

// Remplace les membres présents et bien typés ; les modifications encore en file sont rejouées
// sur les nouvelles tables. Rend les tables remplacées, à libérer hors du verrou.
std::shared_ptr<const nlohmann::json> appliquer_snapshot(WifiState& etat, nlohmann::json snapshot);

}  // namespace tandik
