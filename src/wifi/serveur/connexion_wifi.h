// Traitement d'une connexion : une requête, une réponse, puis fermeture.
#pragma once

#include <chrono>
#include <memory>

#include "plateforme/prise_tcp.h"
#include "wifi/http/reponse_http.h"
#include "wifi/serveur/wifi_runtime.h"

namespace tandik {

// N'importe quelle erreur ne termine que cette connexion ; la place de connexion réservée par
// la boucle d'acceptation est rendue à la fin. La requête entière doit être arrivée avant
// `echeance`, comptée depuis l'acceptation.
void traiter_connexion(const std::shared_ptr<WifiRuntime>& runtime, PriseTcp prise,
                       AdresseIpv4 distante,
                       std::chrono::steady_clock::time_point echeance) noexcept;

// Écrit en-têtes et corps ; les erreurs d'écriture sont ignorées.
void ecrire_reponse(const PriseTcp& prise, const ReponseHttp& reponse);

}  // namespace tandik
