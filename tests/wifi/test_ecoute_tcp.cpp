/*
 * Tests ouvrirEcoute, which listens on a requested port and moves to a following one when that
 * port is held, with the system choosing once past 65534. It also checks the messages built for
 * each failing start stage. occuper holds a port with a raw socket, and ouvrir expects the listen
 * to succeed.
 */
#include <gtest/gtest.h>

#include "plateforme/prise_tcp.h"
#include "wifi/http/ecoute_tcp.h"
#include "wifi/serveur/commandes_wifi.h"

namespace {

// Prise qui occupe un port de 127.0.0.1 le temps d'un test.
tandik::PriseTcp occuper(std::uint16_t port) {
  tandik::PriseTcp prise;
  // ecouterTcp returns a truthy value on failure; the invalid socket returned then makes the test
  // skip.
  if (tandik::ecouterTcp("127.0.0.1", port, prise)) return tandik::PriseTcp();
  return prise;
}

tandik::Ecoute ouvrir(std::uint16_t port) {
  tandik::Ecoute ecoute;
  // An empty result means success; otherwise it carries the failed stage and the error.
  EXPECT_FALSE(tandik::ouvrirEcoute("127.0.0.1", port, ecoute));
  return ecoute;
}

TEST(EcouteTcp, PortSuivantQuandLePortDemandeEstOccupe) {
  const auto occupant = occuper(65520);
  if (!occupant.valide()) GTEST_SKIP() << "port 65520 déjà pris sur cette machine";
  const auto ecoute = ouvrir(65520);
  EXPECT_GT(ecoute.port, 65520);
  EXPECT_LT(ecoute.port, 65530);
}

TEST(EcouteTcp, LaPlageNeDepassePas65534PuisLeSystemeChoisit) {
  const auto occupant = occuper(65534);
  if (!occupant.valide()) GTEST_SKIP() << "port 65534 déjà pris sur cette machine";
  const auto ecoute = ouvrir(65534);
  EXPECT_NE(ecoute.port, 65534);
  EXPECT_NE(ecoute.port, 0);
  EXPECT_NE(ouvrir(65535).port, 0);
}

TEST(EcouteTcp, AdresseImpossibleSignaleeParLaCommande) {
  tandik::Ecoute ecoute;
  const auto echec = tandik::ouvrirEcoute("adresse invalide", 47820, ecoute);
  ASSERT_TRUE(echec);
  EXPECT_EQ(echec->etape, tandik::EchecDemarrage::Etape::Ouverture);
  EXPECT_EQ(tandik::messageEchecDemarrage(*echec),
            "Impossible d'ouvrir le port Wi-Fi local : Invalid argument");
  using Etape = tandik::EchecDemarrage::Etape;
  // A made-up error code checks the message prefix of the two other stages without having to
  // provoke them.
  const auto refus = std::make_error_code(std::errc::bad_file_descriptor);
  EXPECT_EQ(tandik::messageEchecDemarrage({Etape::AdresseLocale, refus}),
            "Adresse locale indisponible : Bad file descriptor");
  EXPECT_EQ(tandik::messageEchecDemarrage({Etape::Configuration, refus}),
            "Configuration socket impossible : Bad file descriptor");
}

}  // namespace
