// Écoute imposée par l'environnement du programme, pour les essais de bout en bout : une adresse
// de bouclage et un port, jamais une interface du réseau local.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wifi/wifi_runtime.h"

namespace tandik {

// Variable lue au démarrage de l'hôte, de la forme « 127.0.0.1:48123 ».
inline constexpr const char* kVariableEcouteEssai = "TANDIK_WIFI_ECOUTE_ESSAI";

struct EcouteEssai {
  std::string adresse;
  std::uint16_t port = 0;
};

// Rien quand le texte n'est pas « adresse IPv4 de bouclage:port » avec un port de 1 à 65535.
std::optional<EcouteEssai> lireEcouteEssai(std::string_view texte);

// Configuration du serveur de l'hôte : toutes les interfaces et le port demandé par le client,
// sauf écoute d'essai valable dans l'environnement.
ConfigurationWifi configurationWifiHote();

}  // namespace tandik
