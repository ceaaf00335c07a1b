// Mise en marche du serveur local et sa boucle d'acceptation.
#pragma once

#include <memory>
#include <optional>

#include "wifi/http/ecoute_tcp.h"
#include "wifi/serveur/wifi_runtime.h"

namespace tandik {

// Ouvre l'écoute, trouve l'adresse annoncée, lance la boucle d'acceptation. En cas d'échec,
// `actif` reste faux.
std::optional<EchecDemarrage> lancerServeurWifi(const std::shared_ptr<WifiRuntime>& runtime,
                                                std::uint16_t portDemande);

// Accepte les connexions tant que `actif` est vrai, au plus le nombre de connexions ouvertes
// permis à la fois (les autres attendent dans la file du système), puis ferme l'écoute. Une
// connexion muette attend sans fil, jusqu'à ses premiers octets ou jusqu'au délai de la requête ;
// celles qui ont parlé passent aux fils bornés du serveur. Une connexion gardée que son fil rend
// après une réponse attend de même sa requête suivante, au plus le délai d'inactivité.
void boucle_acceptation(const std::shared_ptr<WifiRuntime>& runtime, Ecoute ecoute);

}  // namespace tandik
