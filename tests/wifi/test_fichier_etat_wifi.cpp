/*
 * Tests the on-disk Wi-Fi state: the path built from the package identifier, loading that keeps
 * only well-formed entries, private atomic saving, and a journal of accepted modifications that is
 * replayed at load. EcrivainEtatWifi shares a mutex with the code that changes WifiState; a write
 * is requested with demander under that mutex and awaited with attendre outside it. A full write
 * rewrites the state file. A partial one leaves that file untouched and appends to the journal,
 * whose records carry the generation named in the state file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../hote/dossier_temporaire_test.h"
#include "etat_wifi_test.h"
#include "wifi/etat/ecrivain_etat_wifi.h"
#include "wifi/etat/fichier_etat_wifi.h"
#include "wifi/etat/journal_etat_wifi.h"

namespace {

using tandik::WifiState;
namespace fs = std::filesystem;
// The current time handed to charger_etat_wifi, against which stored session expiries are checked.
constexpr std::int64_t T = kMaintenantTest;

void ecrire(const fs::path& fichier, const std::string& texte) {
  fs::create_directories(fichier.parent_path());
  std::ofstream(fichier) << texte;
}

std::string lire(const fs::path& fichier) {
  std::ifstream flux(fichier);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Une écriture demandée sous le verrou, attendue hors de lui, comme le fait une requête.
void sauver(tandik::EcrivainEtatWifi& ecrivain, std::mutex& verrou, bool complet = true) {
  // The request number is taken while holding the lock, and attendre is only called after the
  // guard is released, since the writer was built with this same mutex.
  std::uint64_t numero = 0;
  {
    std::lock_guard garde(verrou);
    numero = ecrivain.demander(complet);
  }
  ecrivain.attendre(numero);
}

void sauver(WifiState& etat, const std::optional<fs::path>& base) {
  // One full save with its own mutex and writer, for tests that need a single write.
  std::mutex verrou;
  tandik::EcrivainEtatWifi ecrivain(verrou, etat, base);
  sauver(ecrivain, verrou);
}

TEST(FichierEtatWifi, CheminSousTandikEtLIdentifiantAssaini) {
  WifiState etat;
  // The default package identifier gives the folder org.tandik.rodarev.app.
  EXPECT_EQ(tandik::cheminEtatWifi("/base", etat),
            fs::path("/base/TANDIK/org.tandik.rodarev.app/wifi_state.json"));
  // An identifier containing ".." is not kept: the default folder is used instead.
  etat.identifiant_paquet = "com/ex..app";
  EXPECT_EQ(tandik::cheminEtatWifi("/base", etat),
            fs::path("/base/TANDIK/org.tandik.rodarev.app/wifi_state.json"));
  // A slash in an otherwise valid identifier becomes an underscore.
  etat.identifiant_paquet = "com.exemple/app";
  EXPECT_EQ(tandik::cheminEtatWifi("/base", etat),
            fs::path("/base/TANDIK/com.exemple_app/wifi_state.json"));
}

TEST(FichierEtatWifi, ChargementFiltreSessionsOperationsEtRevision) {
  DossierTemporaire dossier;
  WifiState etat;
  etat.revision = 10;
  etat.applied_op_uuids = {"memoire"};
  // Only "garde" survives among the sessions: the expired, revoked, expiry-less and non-object
  // entries are dropped, and the number 3 is dropped from the operation ids.
  const nlohmann::json enregistre{
      {"sessions",
       {sessionTest("garde", "c", 0, T + 1),
        sessionTest("expiree", "c", T, T),
        {{"token", "revoquee"}, {"expire_le_ms", T + 1}, {"revoquee", true}},
        {{"token", "sans-expiration"}},
        "pas un objet"}},
      {"applied_op_uuids", {"a", 3, "b"}},
      {"revision", 7}};
  ecrire(tandik::cheminEtatWifi(dossier.chemin(), etat), enregistre.dump());
  tandik::charger_etat_wifi(etat, dossier.chemin(), T);
  ASSERT_EQ(etat.sessions.size(), 1u);
  EXPECT_EQ(etat.sessions[0]["token"], "garde");
  EXPECT_EQ(etat.applied_op_uuids, (std::vector<std::string>{"a", "b"}));
  // The stored revision 7 is below the 10 already in memory, so 10 stays; the next load shows that
  // a higher stored value is taken.
  EXPECT_EQ(etat.revision, 10u);

  // Sessions given as a number and absent operation ids leave the in-memory values untouched.
  ecrire(tandik::cheminEtatWifi(dossier.chemin(), etat), R"({"revision": 42, "sessions": 5})");
  tandik::charger_etat_wifi(etat, dossier.chemin(), T);
  EXPECT_EQ(etat.revision, 42u);
  EXPECT_EQ(etat.sessions.size(), 1u);
  EXPECT_EQ(etat.applied_op_uuids.size(), 2u);
}

TEST(FichierEtatWifi, FichierAbsentOuIllisibleSansEffet) {
  DossierTemporaire dossier;
  WifiState etat;
  etat.sessions = {sessionTest("x", "c", T, T + 1)};
  // A missing file, malformed JSON and no base folder each leave the state as it was, including
  // the default revision 1.
  tandik::charger_etat_wifi(etat, dossier.chemin(), T);
  ecrire(tandik::cheminEtatWifi(dossier.chemin(), etat), "{pas du json");
  tandik::charger_etat_wifi(etat, dossier.chemin(), T);
  tandik::charger_etat_wifi(etat, std::nullopt, T);
  EXPECT_EQ(etat.sessions.size(), 1u);
  EXPECT_EQ(etat.revision, 1u);
}

TEST(FichierEtatWifi, EnregistrementAtomiqueEtPrive) {
  DossierTemporaire dossier;
  WifiState etat;
  etat.sessions = {sessionTest("x", "c", T, T + 1)};
  etat.applied_op_uuids = {"op"};
  etat.revision = 3;
  const fs::path fichier = tandik::cheminEtatWifi(dossier.chemin(), etat);
  ecrire(fichier, "ancien contenu");
  sauver(etat, dossier.chemin());
  // The file is the compact dump with these keys; "journal" holds the generation that journal
  // records must carry, which is 1 after this first full write.
  EXPECT_EQ(lire(fichier), nlohmann::json({{"sessions", etat.sessions},
                                           {"applied_op_uuids", {"op"}},
                                           {"journal", 1},
                                           {"mutations", nlohmann::json::array()},
                                           {"revision", 3}})
                               .dump());
  // Aucun fichier temporaire laissé à côté, ni journal tant que rien n'y est ajouté.
  EXPECT_EQ(std::distance(fs::directory_iterator(fichier.parent_path()), fs::directory_iterator()),
            1);
  // The file is readable and writable only by its owner, and both folders created above it are
  // owner-only.
  EXPECT_EQ(fs::status(fichier).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(fichier.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(fs::status(fichier.parent_path().parent_path()).permissions(), fs::perms::owner_all);

  WifiState relu;
  tandik::charger_etat_wifi(relu, dossier.chemin(), T);
  EXPECT_EQ(relu.sessions, etat.sessions);
  EXPECT_EQ(relu.revision, 3u);
}

TEST(FichierEtatWifi, EchecDEcritureIgnore) {
  DossierTemporaire dossier;
  // A plain file named TANDIK makes folder creation fail; the save must swallow the error, as it
  // must when there is no base folder.
  ecrire(dossier.chemin() / "TANDIK", "un fichier à la place du dossier");
  WifiState etat;
  EXPECT_NO_THROW(sauver(etat, dossier.chemin()));
  EXPECT_NO_THROW(sauver(etat, std::nullopt));
}

// La file n'est mise en texte qu'une fois par modification : après un tirage, l'écrivain repart
// de la file vidée et non de son ancien texte.
TEST(FichierEtatWifi, FileReecriteApresAllongementEtTirage) {
  DossierTemporaire dossier;
  std::mutex verrou;
  WifiState etat;
  tandik::EcrivainEtatWifi ecrivain(verrou, etat, dossier.chemin());
  // Reads back the mutations array as written in the state file.
  const auto fileEcrite = [&] {
    return nlohmann::json::parse(lire(tandik::cheminEtatWifi(dossier.chemin(), etat)))["mutations"];
  };
  const nlohmann::json a{{"op_uuid", "a"}, {"table", "t"}}, b{{"op_uuid", "b"}},
      c{{"op_uuid", "c"}};
  etat.mutations = {a};
  sauver(ecrivain, verrou);
  etat.mutations.push_back(b);
  sauver(ecrivain, verrou);
  EXPECT_EQ(fileEcrite(), nlohmann::json({a, b}));

  etat.mutations = {c, a};
  // Bumping vidagesFile tells the writer the queue was replaced, so the file gets c, a from the
  // current queue.
  ++etat.vidagesFile;
  sauver(ecrivain, verrou);
  EXPECT_EQ(fileEcrite(), nlohmann::json({c, a}));
  etat.mutations = nlohmann::json::array();
  ++etat.vidagesFile;
  sauver(ecrivain, verrou);
  EXPECT_EQ(fileEcrite(), nlohmann::json::array());
}

// Un redémarrage dans le même processus relit le fichier : la file en mémoire n'est pas doublée.
TEST(FichierEtatWifi, RechargementSansDoublerLaFile) {
  DossierTemporaire dossier;
  WifiState etat;
  // Reloading into a state that already holds this queue must replace it, leaving one entry and
  // not two.
  etat.mutations = {{{"op_uuid", "a"}, {"type", "delete"}, {"table", "t"}, {"id", "x"}}};
  sauver(etat, dossier.chemin());
  tandik::charger_etat_wifi(etat, dossier.chemin(), T);
  EXPECT_EQ(etat.mutations.size(), 1u);
}

// Les modifications acceptées ne font qu'allonger le journal ; un nouveau processus les retrouve
// en file, retenues contre les rejeux, à la bonne révision.
TEST(FichierEtatWifi, JournalDesModificationsRejoueAuDemarrage) {
  DossierTemporaire dossier;
  std::mutex verrou;
  WifiState etat;
  tandik::EcrivainEtatWifi ecrivain(verrou, etat, dossier.chemin());
  const fs::path fichier = tandik::cheminEtatWifi(dossier.chemin(), etat);
  // A first full write fixes the state file; the partial saves below must leave it byte-for-byte
  // the same.
  sauver(ecrivain, verrou);
  const std::string etatEcrit = lire(fichier);
  const nlohmann::json a{{"op_uuid", "a"}, {"type", "delete"}, {"table", "t"}, {"id", "x"}},
      b{{"op_uuid", "b"}, {"type", "delete"}, {"table", "t"}, {"id", "y"}};
  for (const auto& modification : {a, b}) {
    etat.mutations.push_back(modification);
    // Each accepted modification is queued, its operation id retained and the revision advanced
    // before a partial save.
    etat.retenirOperation(modification["op_uuid"]);
    etat.avancerRevision();
    sauver(ecrivain, verrou, false);
  }
  EXPECT_EQ(lire(fichier), etatEcrit);

  WifiState relu;
  tandik::charger_etat_wifi(relu, dossier.chemin(), T);
  EXPECT_EQ(relu.mutations, nlohmann::json({a, b}));
  EXPECT_EQ(relu.applied_op_uuids, (std::vector<std::string>{"a", "b"}));
  // Revision 3 is the default 1 advanced once for each replayed modification.
  EXPECT_EQ(relu.revision, 3u);
}

// Fin arrachée par un arrêt brutal, ou enregistrements d'une génération déjà réécrite dans le
// fichier (arrêt entre la réécriture et le vidage du journal) : rien n'est rejoué deux fois et
// rien d'intact n'est perdu.
TEST(FichierEtatWifi, JournalAbimeOuPerimeIgnore) {
  const nlohmann::json a{{"op_uuid", "a"}}, b{{"op_uuid", "b"}};
  // Arguments are the generation, the modification text and the revision it leads to.
  const std::string deA = tandik::enregistrementJournal(4, a.dump(), 7);
  const std::string deB = tandik::enregistrementJournal(4, b.dump(), 8);
  const std::string perime = tandik::enregistrementJournal(3, b.dump(), 9);
  struct Cas {
    std::string journal;
    std::vector<std::string> attendues;
    std::uint64_t revision;
  };
  // Cases in order: last byte cut, record cut after five bytes, a malformed record before deB, a
  // generation-3 record before deA, deB repeated after deA, and an empty journal. Reading keeps
  // what precedes the damage, skips stale or repeated records and restores the matching revision.
  const std::vector<Cas> cas{
      {deA + deB.substr(0, deB.size() - 1), {"a"}, 7},
      {deA + deB.substr(0, 5), {"a"}, 7},
      {deA + "12 0\n{\"generation\":4}\n" + deB, {"a"}, 7},
      {perime + deA, {"a"}, 7},
      {deB + deA + deB, {"b", "a"}, 8},
      {"", {}, 1},
  };
  for (const auto& [journal, attendues, revision] : cas) {
    DossierTemporaire dossier;
    WifiState etat;
    const fs::path fichier = tandik::cheminEtatWifi(dossier.chemin(), etat);
    // The state file names generation 4 and revision 1, so only records of generation 4 can be
    // replayed.
    ecrire(fichier, R"({"journal":4,"revision":1})");
    ecrire(tandik::cheminJournalWifi(fichier), journal);
    tandik::charger_etat_wifi(etat, dossier.chemin(), T);
    std::vector<std::string> enFile;
    for (const auto& modification : etat.mutations) enFile.push_back(modification["op_uuid"]);
    EXPECT_EQ(enFile, attendues) << journal;
    EXPECT_EQ(etat.applied_op_uuids, attendues) << journal;
    EXPECT_EQ(etat.revision, revision) << journal;
  }
}

// Un rejeu attend la dernière écriture demandée : l'original est alors sur disque.
TEST(FichierEtatWifi, DerniereEcritureAttendueContientLesChangementsAcceptes) {
  DossierTemporaire dossier;
  std::mutex verrou;
  WifiState etat;
  tandik::EcrivainEtatWifi ecrivain(verrou, etat, dossier.chemin());
  sauver(ecrivain, verrou);
  {
    std::lock_guard garde(verrou);
    etat.mutations.push_back({{"op_uuid", "a"}});
    etat.retenirOperation("a");
    // The partial write is only requested here, not awaited.
    ecrivain.demander(false);
  }
  std::uint64_t derniere = 0;
  {
    std::lock_guard garde(verrou);
    // derniere gives the number of the latest requested write and is read under the lock, like
    // demander.
    derniere = ecrivain.derniere();
  }
  ecrivain.attendre(derniere);
  WifiState relu;
  tandik::charger_etat_wifi(relu, dossier.chemin(), T);
  EXPECT_EQ(relu.applied_op_uuids, std::vector<std::string>{"a"});
}

}  // namespace
