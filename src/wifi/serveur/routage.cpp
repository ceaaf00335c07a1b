#include "wifi/serveur/routage.h"

#include <array>
#include <mutex>
#include <string_view>

#include "wifi/etat/sessions_wifi.h"
#include "wifi/horloge.h"
#include "wifi/http/corps_json.h"
#include "wifi/limites_wifi.h"
#include "wifi/routes/ressources_statiques.h"
#include "wifi/routes/routes_wifi.h"

namespace tandik {
namespace {

enum class Route { Info, Salt, Rejoindre, Login, Snapshot, Mutate, Logout };

struct RouteApi {
  std::string_view chemin;
  std::string_view methode;
  Route route;
};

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

std::size_t limiteCorps(Route route) {
  return route == Route::Mutate ? kLimitesWifi.tailleMaxCorps : kLimitesWifi.tailleMaxCorpsAcces;
}

// Nom d'hôte sans son port.
std::string_view nomHote(std::string_view hote) {
  return hote.substr(0, hote.rfind(':') == std::string_view::npos ? hote.size() : hote.rfind(':'));
}

// Un navigateur envoie toujours l'en-tête host : il doit nommer une adresse de ce serveur (celle
// annoncée, celle par laquelle l'appareil est arrivé, ou la boucle locale), jamais un nom de
// domaine qu'une page pourrait faire pointer ici.
bool hoteAccepte(const std::string& ipAnnoncee, const RequeteHttp& requete) {
  if (requete.hote.empty()) return true;
  const std::string_view nom = nomHote(requete.hote);
  return nom == ipAnnoncee || nom == requete.adresseLocale || nom == "localhost" ||
         nom.starts_with("127.");
}

ResultatRoute executer(Route route, WifiState& etat, const RequeteHttp& requete,
                       const nlohmann::json& corps) {
  const std::int64_t maintenant = maintenant_ms();
  switch (route) {
    case Route::Info:
      return routeInfo(etat);
    case Route::Salt:
      return routeSalt(etat, requete.requete);
    case Route::Rejoindre:
      return routeRejoindre(etat, corps, maintenant, requete.adresseDistante);
    case Route::Login:
      return routeLogin(etat, corps, maintenant, requete.adresseDistante);
    case Route::Snapshot:
      return routeSnapshot(etat, requete.jeton, maintenant,
                           {requete.encodagesAcceptes, requete.siAucuneCorrespondance});
    case Route::Mutate:
      return routeMutate(etat, requete.jeton, corps, maintenant);
    case Route::Logout:
      return routeLogout(etat, requete.jeton);
  }
  return {reponseTexte(500, "")};
}

}  // namespace

std::optional<ReponseHttp> refusAvantCorps(WifiRuntime& runtime, const RequeteHttp& requete) {
  if (requete.longueurInvalide) return reponseErreur(400, "Longueur de contenu invalide.");
  const RouteApi* route = routeDuChemin(requete.chemin);
  if (!route || requete.methode != route->methode) return std::nullopt;
  {
    std::lock_guard verrou(runtime.verrou);
    if (!hoteAccepte(runtime.etat.ip, requete))
      return reponseErreur(403, "Adresse du serveur inattendue.");
  }
  if (route->methode != "POST") return std::nullopt;
  // Un corps vide (déconnexion) n'a pas de type ; tout autre corps doit se déclarer JSON.
  if (requete.longueurAnnoncee > 0 && !requete.typeContenu.starts_with("application/json"))
    return reponseErreur(415, "Type de contenu attendu : application/json.");
  if (requete.corpsTropGrand || requete.longueurAnnoncee > limiteCorps(route->route))
    return reponseErreur(413, "Requête trop volumineuse.");
  if (route->route == Route::Mutate) {
    std::lock_guard verrou(runtime.verrou);
    const auto session = valider_session(runtime.etat, requete.jeton, maintenant_ms());
    if (!session.session) return reponseErreur(401, session.erreur);
    if (auto refus = refusLectureSeule(session.compte)) return refus;
  }
  return std::nullopt;
}

bool servieSurPlace(const RequeteHttp& requete) {
  const RouteApi* route = routeDuChemin(requete.chemin);
  return route && route->route == Route::Info && requete.methode == route->methode;
}

bool corpsAttendu(const RequeteHttp& requete) {
  const RouteApi* route = routeDuChemin(requete.chemin);
  return route && route->methode == "POST" && requete.methode == "POST";
}

ReponseHttp repartirRequete(WifiRuntime& runtime, const RequeteHttp& requete) {
  if (requete.methode == "OPTIONS") return reponseTexte(204, "");
  const RouteApi* route = routeDuChemin(requete.chemin);
  if (route && requete.methode == route->methode) {
    if (auto refus = refusAvantCorps(runtime, requete)) return std::move(*refus);
    // Le corps est analysé hors du verrou : un gros corps ne retient pas les autres appareils.
    const nlohmann::json corps =
        route->methode == "POST" ? lireCorpsJson(requete.corps) : nlohmann::json::object();
    ResultatRoute resultat;
    std::uint64_t ecriture = 0;
    bool nouvelleRevision = false;
    {
      std::lock_guard verrou(runtime.verrou);
      const std::uint64_t revision = runtime.etat.revision;
      resultat = executer(route->route, runtime.etat, requete, corps);
      nouvelleRevision = runtime.etat.revision != revision;
      // Une modification acceptée ne fait qu'allonger la file : le journal suffit.
      if (resultat.sauverEtat) ecriture = runtime.ecrivain.demander(route->route != Route::Mutate);
      // Un rejeu « idempotent » ne part pas avant l'original : acquitté deux fois puis perdu
      // par un arrêt brutal, il ne serait plus jamais renvoyé.
      else if (route->route == Route::Mutate)
        ecriture = runtime.ecrivain.derniere();
    }
    // Préparée pendant l'écriture sur disque : la prochaine lecture trouve l'instantané prêt.
    if (nouvelleRevision || resultat.preparationDemandee) runtime.preparateur.demander();
    // La réponse ne part qu'une fois le changement sur disque : rien d'acquitté ne se perd.
    runtime.ecrivain.attendre(ecriture);
    completerReponse(resultat);
    return std::move(resultat.reponse);
  }
  if (requete.methode == "GET" || requete.methode == "HEAD")
    return servirStatique(requete.chemin, requete.methode == "HEAD");
  return reponseTexte(405, "Method Not Allowed");
}

}  // namespace tandik
