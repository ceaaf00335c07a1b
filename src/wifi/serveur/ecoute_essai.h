// Écoute imposée par l'environnement du programme, pour les essais de bout en bout : une adresse
// de bouclage et un port, jamais une interface du réseau local, et au besoin un nom annoncé sous
// lequel un navigateur d'essai joint le serveur hors contexte sécurisé, comme un téléphone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wifi/serveur/wifi_runtime.h"

namespace tandik {

// Variable lue au démarrage de l'hôte, de la forme « 127.0.0.1:48123 ».
inline constexpr const char* kVariableEcouteEssai = "TANDIK_WIFI_ECOUTE_ESSAI";
// Nom annoncé, en « .test » seulement : ce domaine réservé ne se résout sur aucun réseau réel.
inline constexpr const char* kVariableNomEssai = "TANDIK_WIFI_NOM_ESSAI";

struct EcouteEssai {
  std::string adresse;
  std::uint16_t port = 0;
};

// Rien quand le texte n'est pas « adresse IPv4 de bouclage:port » avec un port de 1 à 65535.
std::optional<EcouteEssai> lireEcouteEssai(std::string_view texte);

// Lettres minuscules, chiffres, points et tirets, terminé par « .test ».
bool nomEssaiAcceptable(std::string_view nom);

// Configuration du serveur de l'hôte : toutes les interfaces et le port demandé par le client,
// sauf écoute d'essai valable dans l'environnement (le nom d'essai ne vaut qu'avec elle).
ConfigurationWifi configurationWifiHote();

}  // namespace tandik
