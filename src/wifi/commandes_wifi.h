// Les six commandes de pilotage du serveur local, appelées par la page du poste principal.
#pragma once

#include <memory>

#include "registre_commandes.h"
#include "wifi_runtime.h"

namespace tandik {

void enregistrerCommandesWifi(RegistreCommandes& registre, std::shared_ptr<WifiRuntime> runtime);

}  // namespace tandik
