/*
 * Builds the host server configuration: all interfaces and the local data folder by default. A
 * valid loopback address:port read from the environment replaces the address and forces the port,
 * and only then may a .test name be announced.
 */
#include "wifi/serveur/ecoute_essai.h"

#include <charconv>
#include <iostream>

#include "plateforme/chemins.h"
#include "plateforme/donnees_locales.h"
#include "plateforme/prise_tcp.h"

namespace tandik {

std::optional<EcouteEssai> lireEcouteEssai(std::string_view texte) {
  const auto separateur = texte.rfind(':');
  if (separateur == std::string_view::npos) return std::nullopt;
  const std::string adresse(texte.substr(0, separateur));
  const auto octets = lireAdresseIpv4(adresse);
  // Only the first octet is checked, so any 127.x.y.z address passes.
  if (!octets || (*octets)[0] != 127) return std::nullopt;
  const std::string_view chiffres = texte.substr(separateur + 1);
  unsigned port = 0;
  const auto [fin, erreur] =
      std::from_chars(chiffres.data(), chiffres.data() + chiffres.size(), port);
  // from_chars must consume every character: "80x" or an empty port fails. 0 and values above
  // 65535 are refused before the narrowing cast.
  if (erreur != std::errc() || fin != chiffres.data() + chiffres.size() || port == 0 ||
      port > 65535)
    return std::nullopt;
  return EcouteEssai{adresse, static_cast<std::uint16_t>(port)};
}

bool nomEssaiAcceptable(std::string_view nom) {
  constexpr std::string_view kFin = ".test";
  // The name must be longer than ".test" alone and at most 63 characters long; uppercase letters
  // are refused by the loop below.
  if (nom.size() <= kFin.size() || nom.size() > 63 || !nom.ends_with(kFin)) return false;
  for (const char c : nom)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  return true;
}

ConfigurationWifi configurationWifiHote() {
  ConfigurationWifi configuration{"0.0.0.0", dossierDonneesLocales()};
  const auto valeur = variableEnvironnement(kVariableEcouteEssai);
  if (!valeur) return configuration;
  // Une valeur refusée ne doit pas ouvrir le réseau local en silence à un essai qui croit
  // écouter en bouclage : elle est signalée, et l'écoute reste celle d'un poste ordinaire.
  const auto essai = lireEcouteEssai(valeur->string());
  if (!essai) {
    std::cerr << kVariableEcouteEssai << " ignorée : « adresse de bouclage:port » attendu\n";
    return configuration;
  }
  configuration.adresseEcoute = essai->adresse;
  configuration.portImpose = essai->port;
  if (const auto nom = variableEnvironnement(kVariableNomEssai)) {
    if (nomEssaiAcceptable(nom->string()))
      configuration.nomAnnonce = nom->string();
    else
      std::cerr << kVariableNomEssai << " ignorée : nom en « .test » attendu\n";
  }
  return configuration;
}

}  // namespace tandik
