// Répartition d'une requête lue entre les routes de l'API et les fichiers du client.
#pragma once

#include "wifi/lecteur_requete.h"
#include "wifi/reponse_http.h"
#include "wifi/wifi_runtime.h"

namespace tandik {

// Prend le verrou de l'état le temps du travail d'une route de l'API, jamais pendant l'écriture.
ReponseHttp repartirRequete(WifiRuntime& runtime, const RequeteHttp& requete);

}  // namespace tandik
