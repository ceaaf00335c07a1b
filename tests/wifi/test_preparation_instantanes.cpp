/*
 * Tests the pre-compression of snapshot bodies. After a read with a compressed encoding,
 * instantanesAPreparer returns the snapshots to build for the next revision, and later reads reuse
 * them once they have passed through completerReponse. Each test builds a state with one manager
 * account, session "1" and one record, then reads through routeSnapshot. It then writes a record,
 * advances the revision and checks what is prepared and what is served.
 */
#include <gtest/gtest.h>

#include "etat_wifi_test.h"
#include "wifi/routes/routes_wifi.h"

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

// Reads the snapshot for session "1" with the given Accept-Encoding and no If-None-Match tag, then
// passes it through completerReponse, the same step applied to the prepared results.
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
    // The first header value must start with "2- inside its quote, so it names the revision just
    // advanced to rather than the one read before the write.
    EXPECT_EQ(suivante.reponse.enTetes.at(0).second.substr(0, 3), "\"2-");
  }
}

TEST(PreparationInstantanes, RienACompresserSansLecteurCompresse) {
  WifiState etat = etatAvecUneFiche();
  lire(etat, "identity");
  etat.avancerRevision();
  EXPECT_TRUE(tandik::instantanesAPreparer(etat).empty());
}

std::string enTete(const tandik::ResultatRoute& resultat, const std::string& nom) {
  for (const auto& [cle, valeur] : resultat.reponse.enTetes)
    if (cle == nom) return valeur;
  return "";
}

TEST(PreparationInstantanes, GzipTantQueBrotliNEstPasPretPourQuiAccepteLesDeux) {
  WifiState etat = etatAvecUneFiche();
  const char* navigateur = "gzip, deflate, br";
  const auto premiere = lire(etat, navigateur);
  EXPECT_EQ(enTete(premiere, "Content-Encoding"), "gzip");
  // A client accepting both gets gzip at once, and the read asks for a Brotli body to be prepared.
  EXPECT_TRUE(premiere.preparationDemandee);

  // Le fil de préparation produit le corps Brotli à part ; la lecture suivante le reçoit.
  for (auto& preparee : tandik::instantanesAPreparer(etat)) tandik::completerReponse(preparee);
  const auto suivante = lire(etat, navigateur);
  EXPECT_EQ(enTete(suivante, "Content-Encoding"), "br");
  EXPECT_FALSE(suivante.preparationDemandee);
  EXPECT_EQ(suivante.reponse.corps.texte(), lire(etat, "br").reponse.corps.texte());

  // La copie gzip déjà reçue reste valable pour la même révision.
  auto inchangee = tandik::routeSnapshot(etat, "1", T, {navigateur, enTete(premiere, "ETag")});
  EXPECT_EQ(inchangee.reponse.statut, 304);
  EXPECT_EQ(enTete(inchangee, "ETag"), enTete(premiere, "ETag"));

  // Nouvelle révision : gzip aussitôt ; qui n'accepte que Brotli l'attend.
  etat.tables.ecrireFiche("conges", {{"id", "a"}, {"quantite", 3}});
  etat.avancerRevision();
  EXPECT_EQ(enTete(lire(etat, navigateur), "Content-Encoding"), "gzip");
  // A Brotli-only reader still receives br at the new revision, without going through the
  // preparation step.
  EXPECT_EQ(enTete(lire(etat, "br"), "Content-Encoding"), "br");
}

}  // namespace
