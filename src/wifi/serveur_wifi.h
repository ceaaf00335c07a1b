// Mise en marche du serveur local et sa boucle d'acceptation.
#pragma once

#include <memory>

#include "ecoute_tcp.h"
#include "wifi_runtime.h"

namespace tandik {

// Ouvre l'écoute, trouve l'adresse annoncée, lance la boucle d'acceptation. Lève
// ErreurCommande ; `actif` reste alors faux.
void lancerServeurWifi(const std::shared_ptr<WifiRuntime>& runtime, std::uint16_t portDemande);

// Accepte les connexions tant que `actif` est vrai, au plus kConnexionsSimultanees à la fois
// (les autres attendent dans la file du système), puis ferme l'écoute.
void boucle_acceptation(std::shared_ptr<WifiRuntime> runtime, Ecoute ecoute);

}  // namespace tandik
