// Routes JSON appelées par les autres appareils. Chacune travaille sur l'état verrouillé par
// l'appelant et rend la réponse toute prête, écrite après libération du verrou.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "etat_wifi.h"
#include "reponse_http.h"

namespace tandik {

struct ResultatRoute {
  ReponseHttp reponse;
  bool sauverEtat = false;  // sessions, opérations appliquées ou révision à enregistrer
};

ResultatRoute routeInfo(const WifiState& etat);
ResultatRoute routeSalt(WifiState& etat, std::string_view requete);
ResultatRoute routeRejoindre(WifiState& etat, const nlohmann::json& corps,
                             std::int64_t maintenantMs);
ResultatRoute routeLogin(WifiState& etat, const nlohmann::json& corps, std::int64_t maintenantMs);
ResultatRoute routeSnapshot(WifiState& etat, std::string_view jeton, std::int64_t maintenantMs);
ResultatRoute routeMutate(WifiState& etat, std::string_view jeton, const nlohmann::json& corps,
                          std::int64_t maintenantMs);
ResultatRoute routeLogout(WifiState& etat, std::string_view jeton);

}  // namespace tandik
