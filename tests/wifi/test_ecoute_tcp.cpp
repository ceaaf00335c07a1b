#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "ecoute_tcp.h"
#include "registre_commandes.h"

namespace {

// Prise qui occupe un port de 127.0.0.1 le temps d'un test.
tandik::PriseTcp occuper(std::uint16_t port) {
  tandik::PriseTcp prise(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(port);
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(prise.descripteur(), reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0 ||
      ::listen(prise.descripteur(), 1) != 0)
    return tandik::PriseTcp();
  return prise;
}

TEST(EcouteTcp, PortSuivantQuandLePortDemandeEstOccupe) {
  const auto occupant = occuper(65520);
  if (!occupant.valide()) GTEST_SKIP() << "port 65520 déjà pris sur cette machine";
  const auto ecoute = tandik::ouvrirEcoute("127.0.0.1", 65520);
  EXPECT_GT(ecoute.port, 65520);
  EXPECT_LT(ecoute.port, 65530);
}

TEST(EcouteTcp, LaPlageNeDepassePas65534PuisLeSystemeChoisit) {
  const auto occupant = occuper(65534);
  if (!occupant.valide()) GTEST_SKIP() << "port 65534 déjà pris sur cette machine";
  const auto ecoute = tandik::ouvrirEcoute("127.0.0.1", 65534);
  EXPECT_NE(ecoute.port, 65534);
  EXPECT_NE(ecoute.port, 0);
  const auto direct = tandik::ouvrirEcoute("127.0.0.1", 65535);
  EXPECT_NE(direct.port, 0);
}

TEST(EcouteTcp, AdresseImpossibleSignalee) {
  try {
    tandik::ouvrirEcoute("adresse invalide", 47820);
    FAIL();
  } catch (const tandik::ErreurCommande& erreur) {
    EXPECT_STREQ(erreur.what(), "Impossible d'ouvrir le port Wi-Fi local : Invalid argument");
  }
}

}  // namespace
