/*
 * Tests `appliquer_snapshot`, which merges a host snapshot into `WifiState`. It covers full table
 * replacement, partial updates through `fiches_modifiees`, per-member type checks, host-side
 * account and invitation edits, and revocation of sessions whose account is gone or inactive.
 * Mutations still queued locally are replayed after each merge, so local edits stay visible. The
 * file also checks that `routeSnapshot` serves identical bytes after a partial or a full update,
 * and that `lireInstantane` keeps number text verbatim.
 */
#include <gtest/gtest.h>

#include "degzip_test.h"
#include "etat_wifi_test.h"
#include "wifi/etat/snapshot_wifi.h"
#include "wifi/instantane/lecture_instantane.h"
#include "wifi/routes/routes_wifi.h"

namespace {

using tandik::WifiState;
// All session times are offsets from this fixed instant.
constexpr std::int64_t T = kMaintenantTest;

// Two mutations are queued through `routeMutate` first: an upsert of n1 with "repos" and a delete
// of p2. The snapshot then brings older rows, and the test expects the queue to be replayed on top
// of them.
TEST(SnapshotWifi, ModificationEnFileToujoursVisible) {
  WifiState etat;
  etat.comptes = {compteTest("g", "gest", "gestionnaire")};
  etat.sessions = {sessionTest("j", "g", T, T + 1000)};
  ASSERT_EQ(tandik::routeMutate(etat, "j",
                                {{"op_uuid", "op1"},
                                 {"type", "upsert"},
                                 {"table", "conges_absences"},
                                 {"record", {{"id", "n1"}, {"motif", "repos"}}}},
                                T)
                .reponse.statut,
            200);
  ASSERT_EQ(
      tandik::routeMutate(
          etat, "j",
          {{"op_uuid", "op2"}, {"type", "delete"}, {"table", "dossiers_salaries"}, {"id", "p2"}}, T)
          .reponse.statut,
      200);
  const auto avant = etat.revision;
  tandik::appliquer_snapshot(
      etat, {{"comptes", etat.comptes},
             {"tables",
              {{"dossiers_salaries", {{{"id", "p1"}}, {{"id", "p2"}}}},
               {"conges_absences", {{{"id", "n1"}, {"motif", "ancien"}}, {{"id", "n0"}}}},
               {"casse", "pas une liste"}}}});
  // Each call raises the revision by one.
  EXPECT_EQ(etat.revision, avant + 1);
  EXPECT_EQ(etat.tables.lire()["dossiers_salaries"], nlohmann::json::array({{{"id", "p1"}}}));
  ASSERT_EQ(etat.tables.lire()["conges_absences"].size(), 2u);
  EXPECT_EQ(etat.tables.lire()["conges_absences"][0]["motif"], "repos");
  // The version 1 comes from replaying the queued upsert, not from the snapshot row.
  EXPECT_EQ(etat.tables.lire()["conges_absences"][0]["version_enregistrement"], 1);
  // A table whose value is not a list is dropped rather than kept as is.
  EXPECT_FALSE(etat.tables.lire().contains("casse"));
}

// A member replaces the state only when its JSON type fits. A numeric `app_nom` leaves the default
// "TANDIK", a string `structure` stays null, an object `comptes` and an array `tables` are
// ignored, and the list `tombstones` is accepted.
TEST(SnapshotWifi, MembresRemplacesSeulementQuandIlsSontBienTypes) {
  WifiState etat;
  etat.comptes = {compteTest("a", "a", "lecteur")};
  etat.tables.creerTable("t");
  tandik::appliquer_snapshot(etat, {{"app_nom", 3},
                                    {"app_version", "2.0"},
                                    {"identifiant_paquet", "com.exemple.app"},
                                    {"structure", "texte"},
                                    {"comptes", {{"pas", "une liste"}}},
                                    {"tables", nlohmann::json::array()},
                                    {"tombstones", {{{"table", "t"}, {"id", "x"}}}}});
  EXPECT_EQ(etat.app_nom, "TANDIK");
  EXPECT_EQ(etat.app_version, "2.0");
  EXPECT_EQ(etat.identifiant_paquet, "com.exemple.app");
  EXPECT_TRUE(etat.structure.is_null());
  EXPECT_EQ(etat.comptes.size(), 1u);
  EXPECT_TRUE(etat.tables.lire().contains("t"));
  EXPECT_EQ(etat.tombstones.size(), 1u);
}

// The revision rises on every call, including an empty object and a value that is not an object at
// all.
TEST(SnapshotWifi, RevisionAugmenteMemeSansChangement) {
  WifiState etat;
  for (int i = 0; i < 3; ++i) tandik::appliquer_snapshot(etat, nlohmann::json::object());
  tandik::appliquer_snapshot(etat, "pas un objet");
  EXPECT_EQ(etat.revision, 5u);
}

// The flags mark the host's lists as edited locally, so the incoming empty arrays must not
// overwrite them.
TEST(SnapshotWifi, ComptesEtInvitationsModifiesSurLHoteRestentEnPlace) {
  WifiState etat;
  etat.comptes = {compteTest("a", "a", "lecteur")};
  etat.invitations = {{{"code", "1"}}};
  etat.comptes_modifies = true;
  etat.invitations_modifiees = true;
  tandik::appliquer_snapshot(
      etat, {{"comptes", nlohmann::json::array()}, {"invitations", nlohmann::json::array()}});
  EXPECT_EQ(etat.comptes.size(), 1u);
  EXPECT_EQ(etat.invitations.size(), 1u);
}

// Session 2 belongs to an inactive account and session 3 to an account absent from the incoming
// list, so both end revoked. The route then refuses the revoked token with a JSON error body.
TEST(SnapshotWifi, SessionsDesComptesDesactivesOuDisparusRevoquees) {
  WifiState etat;
  etat.sessions = {sessionTest("1", "actif", T, T + 1), sessionTest("2", "inactif", T, T + 1),
                   sessionTest("3", "disparu", T, T + 1)};
  tandik::appliquer_snapshot(
      etat,
      {{"comptes",
        {compteTest("actif", "x", "lecteur"), compteTest("inactif", "y", "lecteur", false)}}});
  EXPECT_EQ(etat.sessions[0]["revoquee"], false);
  EXPECT_EQ(etat.sessions[1]["revoquee"], true);
  EXPECT_EQ(etat.sessions[2]["revoquee"], true);
  EXPECT_EQ(tandik::routeSnapshot(etat, "2", T).reponse.corps.texte(),
            R"({"erreur":"Session révoquée par le Propriétaire.","ok":false})");
}

// Copie complète de départ : deux fiches dans « t ».
WifiState etatAvecTable() {
  WifiState etat;
  tandik::appliquer_snapshot(etat, {{"tables", {{"t", {{{"id", "a"}, {"v", 1}}, {{"id", "b"}}}}}}});
  return etat;
}

// In `fiches_modifiees`, an entry with a record replaces the row with the same id or appends it,
// and an entry without a record removes it. Entries run in list order, so writing a and then
// removing a leaves only b. A missing table is created.
TEST(SnapshotWifi, FichesModifieesPoseesSurLaCopieEnPlace) {
  using J = nlohmann::json;
  const J ecrite = {{"table", "t"}, {"id", "a"}, {"record", {{"id", "a"}, {"v", 2}}}};
  const J retiree = {{"table", "t"}, {"id", "a"}};
  struct Cas {
    const char* nom;
    J envoi;
    J attendu;
  };
  // The malformed cases include a record whose own id differs from the entry's id, and an empty
  // record object, both of which are ignored. When `tables` is sent in the same call,
  // `fiches_modifiees` is ignored entirely.
  const std::vector<Cas> cas = {
      {"remplacement",
       {{"fiches_modifiees", {ecrite}}},
       {{"t", {{{"id", "a"}, {"v", 2}}, {{"id", "b"}}}}}},
      {"ajout en fin",
       {{"fiches_modifiees", {{{"table", "t"}, {"id", "c"}, {"record", {{"id", "c"}}}}}}},
       {{"t", {{{"id", "a"}, {"v", 1}}, {{"id", "b"}}, {{"id", "c"}}}}}},
      {"retrait", {{"fiches_modifiees", {retiree}}}, {{"t", {{{"id", "b"}}}}}},
      {"dans l'ordre de la liste",
       {{"fiches_modifiees", {ecrite, retiree}}},
       {{"t", {{{"id", "b"}}}}}},
      {"table absente créée",
       {{"fiches_modifiees", {{{"table", "u"}, {"id", "x"}, {"record", {{"id", "x"}}}}}}},
       {{"t", {{{"id", "a"}, {"v", 1}}, {{"id", "b"}}}}, {"u", {{{"id", "x"}}}}}},
      {"éléments mal formés ignorés",
       {{"fiches_modifiees",
         {3,
          J::array(),
          {{"id", "a"}},
          {{"table", ""}, {"id", "a"}},
          {{"table", "t"}, {"id", ""}},
          {{"table", 5}, {"id", "a"}},
          {{"table", "t"}, {"id", 7}},
          {{"table", "t"}, {"id", "a"}, {"record", "texte"}},
          {{"table", "t"}, {"id", "a"}, {"record", nullptr}},
          {{"table", "t"}, {"id", "a"}, {"record", {{"id", "b"}}}},
          {{"table", "t"}, {"id", "a"}, {"record", J::object()}}}}},
       {{"t", {{{"id", "a"}, {"v", 1}}, {{"id", "b"}}}}}},
      {"membre qui n'est pas une liste",
       {{"fiches_modifiees", ecrite}},
       {{"t", {{{"id", "a"}, {"v", 1}}, {{"id", "b"}}}}}},
      {"ignorées quand les tables arrivent",
       {{"tables", {{"t", {{{"id", "z"}}}}}}, {"fiches_modifiees", {ecrite}}},
       {{"t", {{{"id", "z"}}}}}},
  };
  // Every case starts from the same two-row base and expects a single revision step, even when
  // nothing changed.
  for (const auto& [nom, envoi, attendu] : cas) {
    SCOPED_TRACE(nom);
    WifiState etat = etatAvecTable();
    const auto avant = etat.revision;
    tandik::appliquer_snapshot(etat, envoi);
    EXPECT_EQ(etat.tables.lire(), attendu);
    EXPECT_EQ(etat.revision, avant + 1);
  }
}

// The queue is applied once to the tables before the snapshot, as it would be locally. Incoming
// "poste" for a is then overwritten by the queued "téléphone", and incoming c is removed again by
// the queued delete.
TEST(SnapshotWifi, FileRejoueeSurLesFichesModifieesQuiLaVisent) {
  WifiState etat = etatAvecTable();
  const nlohmann::json modificationA = {
      {"type", "upsert"}, {"table", "t"}, {"record", {{"id", "a"}, {"v", "téléphone"}}}};
  const nlohmann::json modificationB = {
      {"type", "upsert"}, {"table", "t"}, {"record", {{"id", "b"}, {"v", "téléphone"}}}};
  etat.mutations = {
      modificationA, modificationB, {{"type", "delete"}, {"table", "t"}, {"id", "c"}}};
  for (const auto& modification : etat.mutations) tandik::rejouer(etat.tables, modification);

  tandik::appliquer_snapshot(
      etat, {{"fiches_modifiees",
              {{{"table", "t"}, {"id", "a"}, {"record", {{"id", "a"}, {"v", "poste"}}}},
               {{"table", "t"}, {"id", "c"}, {"record", {{"id", "c"}}}},
               {{"table", "u"}, {"id", "b"}, {"record", {{"id", "b"}}}}}}});
  // « a » garde la modification en file, « c » reste retirée ; « b » de « t » n'est pas touchée.
  EXPECT_EQ(etat.tables.lire(),
            nlohmann::json({{"t", {modificationA["record"], modificationB["record"]}},
                            {"u", {{{"id", "b"}}}}}));
}

// Instantané servi à la session « 1 », décompressé s'il le faut.
std::string instantaneServi(WifiState& etat, const char* encodage) {
  // The second member of the encoding pair is left empty. `completerReponse` runs before the body
  // is read, and a gzip body is decompressed so that both encodings compare as text.
  auto resultat = tandik::routeSnapshot(etat, "1", T, {encodage, std::nullopt});
  tandik::completerReponse(resultat);
  const std::string corps = resultat.reponse.corps.texte();
  return std::string(encodage) == "gzip" ? degzip(corps) : corps;
}

// Both states must serve byte-identical bodies in both encodings. State `reduit` receives a full
// copy, is served once so its parts exist, and then takes only the partial update. State `complet`
// receives two full replacements.
TEST(SnapshotWifi, EnvoiReduitServiCommeLEnvoiCompletDeLaMemeBase) {
  // Assez de fiches pour plusieurs morceaux : la modification, le retrait et l'ajout tombent dans
  // des morceaux différents.
  nlohmann::json avant = nlohmann::json::array();
  for (int i = 0; i < 3000; ++i)
    avant.push_back(
        {{"id", "f" + std::to_string(i)}, {"nom", "Fiche numéro " + std::to_string(i)}});
  nlohmann::json apres = avant;
  apres[10]["nom"] = "Modifiée";
  // Ids equal their index here, so erasing index 2500 removes "f2500", which the second entry
  // below also retires.
  apres.erase(2500);
  apres.push_back({{"id", "nouvelle"}});
  const nlohmann::json modifiees = {{{"table", "t"}, {"id", "f10"}, {"record", apres[10]}},
                                    {{"table", "t"}, {"id", "f2500"}},
                                    {{"table", "t"}, {"id", "nouvelle"}, {"record", apres.back()}},
                                    {{"table", "v"}, {"id", "x"}, {"record", {{"id", "x"}}}}};

  // Both states start from the same manager account and session "1" so that their served bodies
  // are comparable.
  const auto etatLu = [] {
    WifiState etat;
    etat.comptes = {compteTest("c1", "gest", "gestionnaire")};
    etat.sessions = {sessionTest("1", "c1", T, T + 1)};
    return etat;
  };
  WifiState reduit = etatLu();
  tandik::appliquer_snapshot(reduit, {{"tables", {{"t", avant}}}});
  // Déjà lu une fois : le corps gzip suivant reprend les morceaux inchangés.
  for (const char* encodage : {"identity", "gzip"}) instantaneServi(reduit, encodage);
  tandik::appliquer_snapshot(reduit, {{"fiches_modifiees", modifiees}});

  WifiState complet = etatLu();
  tandik::appliquer_snapshot(complet, {{"tables", {{"t", avant}}}});
  tandik::appliquer_snapshot(complet, {{"tables", {{"t", apres}, {"v", {{{"id", "x"}}}}}}});

  for (const char* encodage : {"identity", "gzip"}) {
    SCOPED_TRACE(encodage);
    EXPECT_EQ(instantaneServi(reduit, encodage), instantaneServi(complet, encodage));
  }
}

}  // namespace

// Un nombre est servi tel qu'il est arrivé (aucune conversion en double, dont celle de RapidJSON
// plantait sur certains nombres valides) et n'est jamais lu comme un texte ; au-delà du plus grand
// double (ce que JSON.stringify n'écrit jamais), le texte est refusé, sans plantage.
TEST(SnapshotWifi, NombresGardesTelsQuEcrits) {
  // The list includes the largest double, a run of 308 nines that stays below it, values far below
  // the smallest double, "0e70" and "-0". Each must come back exactly as written.
  const std::vector<std::string> nombres = {
      "0.00000000000800000001e-331",
      "-1.2345678901234567e-308",
      "1.7976931348623157e+308",
      "0." + std::string(60, '0') + "1e-313",
      std::string(308, '9'),
      "0e70",
      "-0",
      "12",
  };
  for (const auto& nombre : nombres) {
    SCOPED_TRACE(nombre.substr(0, 40));
    const auto lu = tandik::lireInstantane(R"({"app_nom":)" + nombre + R"(,"tables":{"t":[{"id":)" +
                                           nombre + R"(},{"n":)" + nombre + R"(,"id":"f"}]}})");
    // A number is never read as text, so a numeric `app_nom` yields no value.
    EXPECT_FALSE(lu.app_nom.has_value());
    tandik::CorpsReponse corps;
    auto tables = *lu.tables;
    tables.serialiser(corps);
    // The keys come back sorted, with "id" before "n", while each number keeps its written text.
    EXPECT_EQ(corps.texte(), R"({"t":[{"id":)" + nombre + R"(},{"id":"f","n":)" + nombre + "}]}");
  }
  // A run of 309 nines exceeds the largest double, about 1.8e308, so it is refused, as is
  // "-1e400".
  for (const std::string& nombre : {std::string(309, '9'), std::string("-1e400")})
    EXPECT_THROW(tandik::lireInstantane(R"({"structure":{"a":)" + nombre + "}}"),
                 tandik::ErreurInstantane)
        << nombre;
  // Un guillemet échappé ne ferme pas la chaîne : le texte qui suit reste un texte.
  const std::string echappee = R"({"app_nom":"a\"9)" + std::string(60, '9') + R"("})";
  // The nines sit inside the string after the escaped quote, so they are read as part of the text
  // and never as a number.
  EXPECT_EQ(tandik::lireInstantane(echappee).app_nom, "a\"9" + std::string(60, '9'));
}
