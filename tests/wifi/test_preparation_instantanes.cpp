#include <gtest/gtest.h>

#include "etat_wifi_test.h"
#include "wifi/routes_wifi.h"

namespace {

using tandik::WifiState;
constexpr std::int64_t T = kMaintenantTest;

WifiState etatAvecUneFiche() {
  WifiState etat;
  etat.comptes = {compteTest("c1", "gest", "gestionnaire")};
  etat.sessions = {sessionTest("1", "c1", T, T + 1)};
  etat.tables.ecrireFiche("conges", {{"id", "a"}, {"quantite", 1}});
  return etat;
}

tandik::ResultatRoute lire(WifiState& etat, const char* encodages) {
  auto resultat = tandik::routeSnapshot(etat, "1", T, {encodages, std::nullopt});
  tandik::completerReponse(resultat);
  return resultat;
}

TEST(PreparationInstantanes, CorpsDeLaNouvelleRevisionPretPourLesLecteursPrecedents) {
  for (const char* encodage : {"gzip", "br"}) {
    SCOPED_TRACE(encodage);
    WifiState etat = etatAvecUneFiche();
    lire(etat, encodage);
    etat.tables.ecrireFiche("conges", {{"id", "a"}, {"quantite", 2}});
    etat.avancerRevision();

    auto preparees = tandik::instantanesAPreparer(etat);
    ASSERT_EQ(preparees.size(), 1U);
    tandik::completerReponse(preparees[0]);
    const auto suivante = lire(etat, encodage);
    // La lecture reprend le corps préparé, de la révision courante, sans rien recompresser.
    EXPECT_EQ(suivante.compression, preparees[0].compression);
    EXPECT_EQ(suivante.reponse.corps.texte(), preparees[0].reponse.corps.texte());
    EXPECT_EQ(suivante.reponse.enTetes, preparees[0].reponse.enTetes);
    EXPECT_EQ(suivante.reponse.enTetes.at(0).second.substr(0, 3), "\"2-");
  }
}

TEST(PreparationInstantanes, RienACompresserSansLecteurCompresse) {
  WifiState etat = etatAvecUneFiche();
  lire(etat, "identity");
  etat.avancerRevision();
  EXPECT_TRUE(tandik::instantanesAPreparer(etat).empty());
}

}  // namespace
