// Les six commandes de pilotage du serveur local, appelées par la page du poste principal.
#pragma once

#include <memory>
#include <string>

#include "pont/registre_commandes.h"
#include "wifi/http/ecoute_tcp.h"
#include "wifi/serveur/wifi_runtime.h"

namespace tandik {

// Message de la page quand le serveur n'a pas pu démarrer.
std::string messageEchecDemarrage(const EchecDemarrage& echec);

void enregistrerCommandesWifi(RegistreCommandes& registre,
                              const std::shared_ptr<WifiRuntime>& runtime);

}  // namespace tandik
