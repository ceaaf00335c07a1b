/*
 * Tests the loopback test listen that is read from environment variables. lireEcouteEssai parses
 * an address:port text, nomEssaiAcceptable filters the name to announce, and configurationWifiHote
 * combines both into the host configuration. The server test then starts and stops the Wi-Fi
 * server through the command registry and checks the address it reports. Variables are set with
 * setenv and removed before the expectations, so later tests start from a clean environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../hote/dossier_temporaire_test.h"
#include "wifi/serveur/commandes_wifi.h"
#include "wifi/serveur/ecoute_essai.h"

namespace {

using tandik::lireEcouteEssai;

TEST(EcouteEssai, SeulsUneAdresseDeBouclageEtUnPortValableSontRetenus) {
  const auto essai = lireEcouteEssai("127.0.0.2:48123");
  ASSERT_TRUE(essai);
  EXPECT_EQ(essai->adresse, "127.0.0.2");
  EXPECT_EQ(essai->port, 48123);
  // Refused cases: any address outside 127/8, a missing or empty port, port 0 or 65536, letters or
  // a sign in the port, a host name, and an empty address or text.
  for (const char* refuse :
       {"0.0.0.0:48123", "192.168.1.10:48123", "10.0.0.1:48123", "128.0.0.1:48123", "127.0.0.1",
        "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536", "127.0.0.1:48a", "127.0.0.1:-1",
        "localhost:48123", ":48123", ""})
    EXPECT_FALSE(lireEcouteEssai(refuse)) << refuse;
}

TEST(EcouteEssai, SeulUnNomEnPointTestPeutEtreAnnonce) {
  // Lowercase labels with hyphens under .test are accepted; uppercase, spaces, a port, a slash, a
  // bare suffix or another domain are refused.
  for (const char* accepte : {"bureau.test", "poste-1.bureau.test"})
    EXPECT_TRUE(tandik::nomEssaiAcceptable(accepte)) << accepte;
  for (const char* refuse : {"", ".test", "bureau.example", "bureau.test.com", "Bureau.test",
                             "bureau test.test", "bureau.test:80", "a/b.test"})
    EXPECT_FALSE(tandik::nomEssaiAcceptable(refuse)) << refuse;
}

// L'hôte écoute alors en bouclage sur ce port, quel que soit le port demandé par le client, et
// annonce le nom d'essai dans son adresse.
TEST(EcouteEssai, LeServeurDeLHoteEcouteEnBouclageSurLePortImposeSousLeNomAnnonce) {
  ASSERT_EQ(setenv(tandik::kVariableEcouteEssai, "127.0.0.1:65500", 1), 0);
  ASSERT_EQ(setenv(tandik::kVariableNomEssai, "bureau.test", 1), 0);
  auto configuration = tandik::configurationWifiHote();
  unsetenv(tandik::kVariableEcouteEssai);
  unsetenv(tandik::kVariableNomEssai);
  EXPECT_EQ(configuration.adresseEcoute, "127.0.0.1");
  EXPECT_EQ(configuration.portImpose, 65500);
  EXPECT_EQ(configuration.nomAnnonce, "bureau.test");

  DossierTemporaire dossier;
  configuration.dossierDonnees = dossier.chemin();
  const auto runtime = std::make_shared<tandik::WifiRuntime>(configuration);
  tandik::RegistreCommandes registre;
  tandik::enregistrerCommandesWifi(registre, runtime);
  // The client asks for 47820, but the port imposed by the environment takes precedence over it.
  const auto etat = nlohmann::json::parse(
      registre.executer("demarrer_serveur_wifi", {{"port", 47820}, {"snapshotJson", "{}"}})
          .value());
  registre.executer("arreter_serveur_wifi", nlohmann::json::object());
  runtime->attendreFinBoucle();
  EXPECT_EQ(etat["ip"], "bureau.test");
  // Le port suivant quand un autre programme tient déjà celui-ci.
  const int port = etat["port"].get<int>();
  // The range 65500 to 65509 lets the server move to a following port when 65500 is busy.
  EXPECT_GE(port, 65500);
  EXPECT_LT(port, 65510);
  EXPECT_EQ(etat["url_base"], "http://bureau.test:" + std::to_string(port));
}

// Un nom d'essai seul n'ouvre rien : sans écoute d'essai valable, l'hôte reste un poste ordinaire.
TEST(EcouteEssai, SansEcouteValableLHoteEcouteCommeUnPosteOrdinaire) {
  ASSERT_EQ(setenv(tandik::kVariableNomEssai, "bureau.test", 1), 0);
  // A null entry stands for the variable being absent; both it and a non-loopback value must give
  // the all-interfaces address, no imposed port and no announced name.
  for (const char* valeur : {static_cast<const char*>(nullptr), "192.168.1.10:48123"}) {
    if (valeur)
      ASSERT_EQ(setenv(tandik::kVariableEcouteEssai, valeur, 1), 0);
    else
      unsetenv(tandik::kVariableEcouteEssai);
    const auto configuration = tandik::configurationWifiHote();
    EXPECT_EQ(configuration.adresseEcoute, "0.0.0.0");
    EXPECT_EQ(configuration.portImpose, 0);
    EXPECT_EQ(configuration.nomAnnonce, "");
  }
  unsetenv(tandik::kVariableEcouteEssai);
  unsetenv(tandik::kVariableNomEssai);
}

// Un nom refusé laisse l'écoute d'essai sans nom : l'en-tête Host reste celui de la boucle locale.
TEST(EcouteEssai, UnNomRefuseNEstPasAnnonce) {
  ASSERT_EQ(setenv(tandik::kVariableEcouteEssai, "127.0.0.1:48123", 1), 0);
  ASSERT_EQ(setenv(tandik::kVariableNomEssai, "exemple.com", 1), 0);
  const auto configuration = tandik::configurationWifiHote();
  unsetenv(tandik::kVariableEcouteEssai);
  unsetenv(tandik::kVariableNomEssai);
  EXPECT_EQ(configuration.adresseEcoute, "127.0.0.1");
  EXPECT_EQ(configuration.nomAnnonce, "");
}

}  // namespace
