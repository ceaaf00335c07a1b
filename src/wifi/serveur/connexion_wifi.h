// Traitement d'une connexion qui a parlé : ses requêtes, servies dans l'ordre, puis fermeture ou
// retour à l'attente sans fil.
#pragma once

#include <chrono>
#include <memory>

#include "plateforme/prise_tcp.h"
#include "wifi/http/reponse_http.h"
#include "wifi/serveur/connexions_gardees.h"
#include "wifi/serveur/wifi_runtime.h"

namespace tandik {

// N'importe quelle erreur ne termine que cette connexion ; la place de connexion réservée par
// la boucle d'acceptation est rendue à sa fermeture. La requête doit être entière avant
// `connexion.echeance` ; chacune des suivantes a le même délai, compté depuis la réponse
// précédente. La connexion est gardée quand le client le veut, que le corps de la requête a été
// lu en entier et que le plafond de requêtes n'est pas atteint.
void traiter_connexion(const std::shared_ptr<WifiRuntime>& runtime,
                       ConnexionOuverte connexion) noexcept;

// Ce que la boucle d'acceptation a fait d'une connexion gardée qui a parlé.
enum class IssueSurPlace {
  // Requête servie (ou réveil sans octet) : la connexion attend la suivante, sans fil.
  Servie,
  // Requête d'une autre route, incomplète, refusée ou suivie d'une autre : un fil la reprend
  // depuis `dejaLu`.
  AConfier,
  // Fermée par le client, réponse qui ne part pas d'un coup, ou connexion à ne pas garder.
  Fermee,
};

// Un seul essai de lecture et un seul d'écriture, sans attente : la boucle n'est jamais retenue
// par un client. Seules les routes servies sur place le sont ici ; une erreur ferme la connexion.
IssueSurPlace servir_sur_place(WifiRuntime& runtime, ConnexionOuverte& connexion) noexcept;

// Écrit en-têtes et corps ; faux si l'écriture a échoué (la connexion ne sert plus).
bool ecrire_reponse(const PriseTcp& prise, const ReponseHttp& reponse);

}  // namespace tandik
