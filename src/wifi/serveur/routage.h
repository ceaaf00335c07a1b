// Répartition d'une requête lue entre les routes de l'API et les fichiers du client.
#pragma once

#include <optional>

#include "wifi/http/lecteur_requete.h"
#include "wifi/http/reponse_http.h"
#include "wifi/serveur/wifi_runtime.h"

namespace tandik {

// Refus décidé sur les seuls en-têtes, avant de lire le corps : longueur illisible, adresse du
// serveur inattendue (rebinding DNS), corps non JSON ou trop long pour la route, modification sans
// session ou par un compte en lecture seule. Un appareil ne fait ainsi garder en mémoire que ce
// que la route lui permet.
std::optional<ReponseHttp> refusAvantCorps(WifiRuntime& runtime, const RequeteHttp& requete);

// Seules les routes POST de l'API lisent un corps ; celui de toute autre requête est ignoré.
bool corpsAttendu(const RequeteHttp& requete);

// Route dont la réponse est courte et prête sans attente (ni corps à lire, ni écriture sur
// disque) : la boucle d'acceptation la sert elle-même, sans réveiller un fil pour chaque requête
// d'une connexion gardée (l'état des appareils, relu toutes les 4 secondes par chacun).
bool servieSurPlace(const RequeteHttp& requete);

// Prend le verrou de l'état le temps du travail d'une route de l'API, jamais pendant l'écriture.
ReponseHttp repartirRequete(WifiRuntime& runtime, const RequeteHttp& requete);

}  // namespace tandik
