// Routes JSON appelées par les autres appareils. Chacune travaille sur l'état verrouillé par
// l'appelant et rend la réponse toute prête, écrite après libération du verrou.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "etat_wifi.h"
#include "reponse_http.h"

namespace tandik {

struct ResultatRoute {
  ResultatRoute() = default;
  ResultatRoute(ReponseHttp reponseRoute, bool sauver = false)
      : reponse(std::move(reponseRoute)), sauverEtat(sauver) {}

  ReponseHttp reponse;
  bool sauverEtat = false;  // sessions, opérations appliquées ou révision à enregistrer
  // Tables d'une nouvelle révision que l'instantané doit encore sérialiser, hors du verrou.
  std::shared_ptr<const nlohmann::json> tablesASerialiser;
};

// Complète la réponse de routeSnapshot sans le verrou : une sérialisation de plusieurs
// mégaoctets ne retient ni les autres appareils ni la fenêtre. Rend le texte, pour le cache.
std::shared_ptr<const std::string> serialiserTablesDifferees(ResultatRoute& resultat);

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
