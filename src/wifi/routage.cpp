/*
 * Dispatches a parsed request. OPTIONS gets an empty 204. A path and method that match one of the
 * API routes run its handler under the runtime lock. Any other GET or HEAD is served as a static
 * file, and anything else gets 405. A handler's result can ask for the state to be saved, which
 * happens still under the lock. It can also carry tables to produce, which are completed outside
 * the lock and then handed to etat.tables under it again.
 */
#include "wifi/routage.h"

#include <array>
#include <mutex>
#include <string_view>

#include "wifi/corps_json.h"
#include "wifi/fichier_etat_wifi.h"
#include "wifi/horloge.h"
#include "wifi/ressources_statiques.h"
#include "wifi/routes_wifi.h"

namespace tandik {
namespace {

enum class Route { Info, Salt, Rejoindre, Login, Snapshot, Mutate, Logout };

struct RouteApi {
  std::string_view chemin;
  std::string_view methode;
  Route route;
};

// Each path appears once and is compared exactly, and each path accepts a single method.
constexpr std::array<RouteApi, 7> kRoutes{{
    {"/api/wifi/info", "GET", Route::Info},
    {"/api/wifi/salt", "GET", Route::Salt},
    {"/api/wifi/rejoindre", "POST", Route::Rejoindre},
    {"/api/wifi/login", "POST", Route::Login},
    {"/api/wifi/snapshot", "GET", Route::Snapshot},
    {"/api/wifi/mutate", "POST", Route::Mutate},
    {"/api/wifi/logout", "POST", Route::Logout},
}};

const RouteApi* routeDuChemin(std::string_view chemin) {
  for (const auto& route : kRoutes)
    if (route.chemin == chemin) return &route;
  return nullptr;
}

ResultatRoute executer(Route route, WifiState& etat, const RequeteHttp& requete,
                       const nlohmann::json& corps) {
  // The clock is read before the switch, outside any handler, and the same value is passed to
  // whichever handler needs a time.
  const std::int64_t maintenant = maintenant_ms();
  switch (route) {
    case Route::Info:
      return routeInfo(etat);
    case Route::Salt:
      return routeSalt(etat, requete.requete);
    case Route::Rejoindre:
      return routeRejoindre(etat, corps, maintenant);
    case Route::Login:
      return routeLogin(etat, corps, maintenant);
    case Route::Snapshot:
      return routeSnapshot(etat, requete.jeton, maintenant);
    case Route::Mutate:
      return routeMutate(etat, requete.jeton, corps, maintenant);
    case Route::Logout:
      return routeLogout(etat, requete.jeton);
  }
  // Reached only if route holds a value outside the enumeration; the reply is an empty 500.
  return {reponseTexte(500, "")};
}

}  // namespace

ReponseHttp repartirRequete(WifiRuntime& runtime, const RequeteHttp& requete) {
  if (requete.methode == "OPTIONS") return reponseTexte(204, "");
  const RouteApi* route = routeDuChemin(requete.chemin);
  // A known API path used with another method does not stop here: a GET such as GET
  // /api/wifi/login falls through to the static files, and a PUT gets 405.
  if (route && requete.methode == route->methode) {
    // Le corps est analysé hors du verrou : un gros corps ne retient pas les autres appareils.
    const nlohmann::json corps =
        route->methode == "POST" ? lireCorpsJson(requete.corps) : nlohmann::json::object();
    ResultatRoute resultat;
    {
      std::lock_guard verrou(runtime.verrou);
      resultat = executer(route->route, runtime.etat, requete, corps);
      // Saving inside the lock writes the state exactly as this handler left it, before another
      // request can change it.
      if (resultat.sauverEtat) sauver_etat_wifi(runtime.etat, runtime.configuration.dossierDonnees);
    }
    if (resultat.tablesAProduire) {
      // The response is completed without the lock, so producing large tables does not hold up
      // other devices; the lock is taken again only for retenir.
      completerReponse(resultat);
      std::lock_guard verrou(runtime.verrou);
      runtime.etat.tables.retenir(*resultat.tablesAProduire);
    }
    return std::move(resultat.reponse);
  }
  // HEAD is served like GET, with sansCorps set so the body is left out.
  if (requete.methode == "GET" || requete.methode == "HEAD")
    return servirStatique(requete.chemin, requete.methode == "HEAD");
  return reponseTexte(405, "Method Not Allowed");
}

}  // namespace tandik
