/*
 * Tests routeMutate, which applies one upsert or delete from a session to a WifiState, and
 * routeSnapshot. The fixture builds four accounts with different roles, one-day sessions named
 * jeton- plus the account id, and a dossiers_salaries table holding p1 at version 5. The cases
 * cover version checks against base_version, record creation, replay by op_uuid, and the cap on
 * remembered operations. They also cover refusals, deletes and tombstones, finding records after
 * the table changes, and whether snapshots show accepted writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "etat_wifi_test.h"
#include "wifi/horloge.h"
#include "wifi/routes/routes_wifi.h"

namespace {

using tandik::WifiState;
constexpr std::int64_t T = kMaintenantTest;

class RouteMutate : public ::testing::Test {
 protected:
  void SetUp() override {
    etat_.comptes = {compteTest("g", "gest", "gestionnaire"), compteTest("o", "oper", "operateur"),
                     compteTest("l", "lect", "lecteur"), compteTest("s", "sans", "")};
    // Account s loses its role field altogether, so it stands for an account with no role.
    etat_.comptes[3].erase("role");
    for (const char* id : {"g", "o", "l", "s"})
      etat_.sessions.push_back(sessionTest(std::string("jeton-") + id, id, T, T + 86'400'000));
    // cree_le set here must survive upserts, which the success cases check.
    const nlohmann::json ancien{
        {"id", "p1"}, {"nom", "Ancien"}, {"version_enregistrement", 5}, {"cree_le", "hier"}};
    etat_.tables.remplacer({{"dossiers_salaries", nlohmann::json::array({ancien})}});
  }

  tandik::ResultatRoute muter(const std::string& qui, const nlohmann::json& corps) {
    return tandik::routeMutate(etat_, "jeton-" + qui, corps, T);
  }

  // Builds an upsert renaming p1. Keys of extra are merged on top, replacing same-named ones, so a
  // case can add base_version or force.
  static nlohmann::json upsert(const std::string& op, const nlohmann::json& extra = nullptr) {
    nlohmann::json corps{{"op_uuid", op},
                         {"type", "upsert"},
                         {"table", "dossiers_salaries"},
                         {"record", {{"id", "p1"}, {"nom", "Nouveau"}}}};
    if (extra.is_object()) corps.update(extra);
    return corps;
  }

  static nlohmann::json corpsDe(const tandik::ResultatRoute& r) {
    return nlohmann::json::parse(r.reponse.corps.texte());
  }

  WifiState etat_;
};

TEST_F(RouteMutate, VerificationDeVersion) {
  struct Cas {
    nlohmann::json extra;
    int statut;
    std::uint64_t versionStockee;
  };
  // With version 5 stored, a lower base conflicts unless forced. Otherwise the new version is one
  // above the higher of stored and base: base 7 gives 8 and base 5 gives 6. A missing, negative or
  // string base also gives 6.
  const std::vector<Cas> cas{
      {{{"base_version", 4}}, 409, 5},    {{{"base_version", 4}, {"force", true}}, 200, 6},
      {{{"base_version", 7}}, 200, 8},    {{{"base_version", 5}}, 200, 6},
      {nlohmann::json::object(), 200, 6}, {{{"base_version", -1}}, 200, 6},
      {{{"base_version", "4"}}, 200, 6},
  };
  for (const auto& c : cas) {
    // Each case starts again from the fixture, so every write meets version 5 and an empty
    // mutation log.
    etat_ = WifiState{};
    SetUp();
    const auto revision = etat_.revision;
    const auto resultat = muter("g", upsert("op", c.extra));
    const auto corps = corpsDe(resultat);
    EXPECT_EQ(resultat.reponse.statut, c.statut) << c.extra.dump();
    EXPECT_EQ(etat_.tables.lire()["dossiers_salaries"][0]["version_enregistrement"],
              c.versionStockee);
    if (c.statut == 409) {
      // A conflict returns the stored record as current, along with the unchanged revision.
      // Nothing is logged and sauverEtat stays false.
      EXPECT_EQ(corps, (nlohmann::json{
                           {"ok", false},
                           {"conflit", true},
                           {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                           {"current", etat_.tables.lire()["dossiers_salaries"][0]},
                           {"revision", revision}}));
      EXPECT_TRUE(etat_.mutations.empty());
      EXPECT_EQ(etat_.revision, revision);
      EXPECT_FALSE(resultat.sauverEtat);
    } else {
      EXPECT_EQ(corps["record"], etat_.tables.lire()["dossiers_salaries"][0]);
      // On success the revision rises by one and the reply holds the stored record: cree_le from
      // before, nom from the request.
      EXPECT_EQ(corps["revision"], revision + 1);
      EXPECT_EQ(corps["record"]["cree_le"], "hier");
      EXPECT_EQ(corps["record"]["nom"], "Nouveau");
      EXPECT_TRUE(resultat.sauverEtat);
    }
  }
}

TEST_F(RouteMutate, CreationDUnNouvelEnregistrementDansUneNouvelleTable) {
  auto corps = upsert("op-1");
  corps["table"] = "paie_salaires";
  // The client's version 9 and est_formation true are not kept. The new record starts at version 1
  // and est_formation is stored as false.
  corps["record"] = {{"id", "f1"}, {"version_enregistrement", 9}, {"est_formation", true}};
  const auto resultat = muter("o", corps);
  ASSERT_EQ(resultat.reponse.statut, 200);
  const auto stocke = etat_.tables.lire()["paie_salaires"][0];
  EXPECT_EQ(stocke["version_enregistrement"], 1);
  // Both timestamps come from the request time T, and the record keeps the op_uuid that created
  // it.
  EXPECT_EQ(stocke["cree_le"], tandik::isoDepuisMs(T));
  EXPECT_EQ(stocke["modifie_le"], tandik::isoDepuisMs(T));
  EXPECT_EQ(stocke["est_formation"], false);
  EXPECT_EQ(stocke["op_uuid"], "op-1");
  ASSERT_EQ(etat_.mutations.size(), 1u);
  // The log entry carries the stored record and the login of the writing account, oper, rather
  // than its id o.
  EXPECT_EQ(etat_.mutations[0], (nlohmann::json{{"op_uuid", "op-1"},
                                                {"type", "upsert"},
                                                {"table", "paie_salaires"},
                                                {"record", stocke},
                                                {"utilisateur", "oper"}}));
}

TEST_F(RouteMutate, RejeuIdempotent) {
  ASSERT_EQ(muter("g", upsert("op-1")).reponse.statut, 200);
  const auto revision = etat_.revision;
  // A replay of op-1 neither raises the revision nor logs a second mutation, and the reply only
  // repeats the current revision.
  const auto rejeu = muter("g", upsert("op-1"));
  EXPECT_EQ(corpsDe(rejeu),
            (nlohmann::json{{"ok", true}, {"idempotent", true}, {"revision", revision}}));
  EXPECT_EQ(etat_.revision, revision);
  EXPECT_EQ(etat_.mutations.size(), 1u);
}

TEST_F(RouteMutate, OperationsAppliqueesLimiteesA1000ApresUnUpsert) {
  // 1005 old entries plus the new one make 1006. Keeping the newest 1000 drops ancienne-0 to
  // ancienne-5, so ancienne-6 comes first.
  for (int i = 0; i < 1005; ++i) etat_.applied_op_uuids.push_back("ancienne-" + std::to_string(i));
  ASSERT_EQ(muter("g", upsert("derniere")).reponse.statut, 200);
  ASSERT_EQ(etat_.applied_op_uuids.size(), 1000u);
  EXPECT_EQ(etat_.applied_op_uuids.front(), "ancienne-6");
  EXPECT_EQ(etat_.applied_op_uuids.back(), "derniere");
}

TEST_F(RouteMutate, RefusParRoleEtParametres) {
  struct Cas {
    std::string qui;
    nlohmann::json corps;
    int statut;
    std::string erreur;
  };
  // An account with no role is refused like a reader, and an operator may upsert but not delete.
  // The other cases cover a missing table, a non-string op_uuid, an unknown type, a non-object
  // record, an empty id, a delete without id, the comptes table, and a 65-character op_uuid, one
  // over the 64 limit.
  const std::vector<Cas> cas{
      {"l", upsert("x"), 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"s", upsert("x"), 403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"o",
       {{"op_uuid", "x"}, {"type", "delete"}, {"table", "dossiers_salaries"}, {"id", "p1"}},
       403,
       "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {"g",
       {{"op_uuid", "x"}, {"type", "upsert"}},
       400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {"g",
       {{"type", "upsert"}, {"table", "paie_salaires"}, {"op_uuid", 5}},
       400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {"g",
       {{"op_uuid", "x"}, {"type", "vider"}, {"table", "paie_salaires"}},
       400,
       "Type de mutation inconnu."},
      {"g",
       {{"op_uuid", "x"}, {"type", "upsert"}, {"table", "paie_salaires"}, {"record", "texte"}},
       400,
       "Enregistrement manquant."},
      {"g",
       {{"op_uuid", "x"}, {"type", "upsert"}, {"table", "paie_salaires"}, {"record", {{"id", ""}}}},
       400,
       "Identifiant d'enregistrement manquant."},
      {"g",
       {{"op_uuid", "x"}, {"type", "delete"}, {"table", "paie_salaires"}},
       400,
       "Identifiant à supprimer manquant."},
      {"g",
       {{"op_uuid", "x"}, {"type", "upsert"}, {"table", "comptes"}, {"record", {{"id", "a"}}}},
       400,
       "Table non modifiable depuis le réseau local."},
      {"g",
       {{"op_uuid", std::string(65, 'o')}, {"type", "upsert"}, {"table", "paie_salaires"}},
       400,
       "Identifiant d'opération trop long (64 caractères au plus)."},
      {"inconnu", upsert("x"), 401, "Session inconnue ou expirée."},
  };
  // Each refusal must leave the revision, the mutation log and the applied operations as they
  // were, and return only ok false with the message.
  for (const auto& c : cas) {
    const auto revision = etat_.revision;
    const auto resultat = muter(c.qui, c.corps);
    EXPECT_EQ(resultat.reponse.statut, c.statut) << c.corps.dump();
    EXPECT_EQ(corpsDe(resultat), (nlohmann::json{{"ok", false}, {"erreur", c.erreur}}));
    EXPECT_EQ(etat_.revision, revision);
    EXPECT_TRUE(etat_.mutations.empty());
    EXPECT_TRUE(etat_.applied_op_uuids.empty());
  }
}

TEST_F(RouteMutate, SuppressionMemeDUnEnregistrementAbsent) {
  // A tombstone for p1 already exists. After deleting p1 and an absent id there are still only
  // two, so the old p1 marker is replaced rather than duplicated.
  etat_.tombstones = {{{"table", "dossiers_salaries"}, {"id", "p1"}, {"deleted_at", "avant"}}};
  for (const std::string id : {"p1", "absent"}) {
    const auto revision = etat_.revision;
    const auto resultat = muter(
        "g",
        {{"op_uuid", "del-" + id}, {"type", "delete"}, {"table", "dossiers_salaries"}, {"id", id}});
    ASSERT_EQ(resultat.reponse.statut, 200) << id;
    // A delete succeeds even when the id is not stored. It raises the revision, logs the operation
    // and records who deleted the record and when.
    EXPECT_EQ(corpsDe(resultat), (nlohmann::json{{"ok", true}, {"revision", revision + 1}}));
    EXPECT_EQ(etat_.mutations.back(), (nlohmann::json{{"op_uuid", "del-" + id},
                                                      {"type", "delete"},
                                                      {"table", "dossiers_salaries"},
                                                      {"id", id},
                                                      {"utilisateur", "gest"}}));
    EXPECT_EQ(etat_.tombstones.back(), (nlohmann::json{{"table", "dossiers_salaries"},
                                                       {"id", id},
                                                       {"deleted_at", tandik::isoDepuisMs(T)},
                                                       {"deleted_by", "gest"}}));
  }
  EXPECT_TRUE(etat_.tables.lire()["dossiers_salaries"].empty());
  EXPECT_EQ(etat_.tombstones.size(), 2u);
  // Une table absente n'est pas créée par une suppression.
  muter("g", {{"op_uuid", "del-x"}, {"type", "delete"}, {"table", "absente"}, {"id", "x"}});
  EXPECT_FALSE(etat_.tables.lire().contains("absente"));
}

// L'index des fiches suit les ajouts, les suppressions (qui décalent les positions) et le
// remplacement des tables : chaque upsert retrouve la bonne fiche.
TEST_F(RouteMutate, UpsertRetrouveLaFicheApresAjoutsSuppressionsEtRemplacement) {
  const auto fiche = [&](const std::string& op, const std::string& id) {
    return muter("g", {{"op_uuid", op},
                       {"type", "upsert"},
                       {"table", "dossiers_salaries"},
                       {"record", {{"id", id}, {"nom", op}}}});
  };
  const auto versions = [&] {
    std::vector<std::pair<std::string, std::uint64_t>> lues;
    const auto tables = etat_.tables.lire();
    for (const auto& f : tables["dossiers_salaries"])
      lues.emplace_back(f["id"], f["version_enregistrement"]);
    return lues;
  };
  // Trace: a and b are created at version 1. Deleting p1 shifts them down one position, yet b is
  // still found and raised to 2, and c is appended at 1.
  fiche("1", "a");
  fiche("2", "b");
  muter("g", {{"op_uuid", "3"}, {"type", "delete"}, {"table", "dossiers_salaries"}, {"id", "p1"}});
  fiche("4", "b");
  fiche("5", "c");
  EXPECT_EQ(versions(),
            (std::vector<std::pair<std::string, std::uint64_t>>{{"a", 1}, {"b", 2}, {"c", 1}}));
  // Replacing the table leaves only c at 7. The next upsert must find c and raise it to 8, and a,
  // now absent, is created again at 1 after it.
  etat_.tables.remplacer({{"dossiers_salaries", {{{"id", "c"}, {"version_enregistrement", 7}}}}});
  fiche("6", "c");
  fiche("7", "a");
  EXPECT_EQ(versions(), (std::vector<std::pair<std::string, std::uint64_t>>{{"c", 8}, {"a", 1}}));
}

TEST_F(RouteMutate, ModificationDUneFicheSupprimeeRefusee) {
  struct Cas {
    nlohmann::json extra;
    int statut;
  };
  // With p1 removed, a base_version is refused with 404 unless forced. When forced or sent without
  // a base, the record is created again at version 1.
  const std::vector<Cas> cas{
      {{{"base_version", 1}}, 404},
      {{{"base_version", 1}, {"force", true}}, 200},
      {nlohmann::json::object(), 200},
  };
  for (const auto& c : cas) {
    etat_ = WifiState{};
    SetUp();
    etat_.tables.retirerFiche("dossiers_salaries", "p1");
    const auto revision = etat_.revision;
    const auto resultat = muter("o", upsert("op", c.extra));
    EXPECT_EQ(resultat.reponse.statut, c.statut) << c.extra.dump();
    if (c.statut == 404) {
      EXPECT_EQ(
          corpsDe(resultat),
          (nlohmann::json{
              {"ok", false},
              {"erreur", "Fiche supprimée sur le poste principal : modification non appliquée."}}));
      EXPECT_FALSE(etat_.tables.fiche("dossiers_salaries", "p1").has_value());
      EXPECT_TRUE(etat_.mutations.empty());
      EXPECT_EQ(etat_.revision, revision);
    } else {
      EXPECT_EQ(etat_.tables.lire()["dossiers_salaries"][0]["version_enregistrement"], 1);
    }
  }
}

TEST_F(RouteMutate, UpsertRetireLeMarqueurDeSuppression) {
  etat_.tombstones = {{{"table", "dossiers_salaries"}, {"id", "p1"}},
                      {{"table", "autre"}, {"id", "p1"}}};
  // base_version 5 equals the stored version, so the upsert passes the version check.
  ASSERT_EQ(muter("g", upsert("op", {{"base_version", 5}})).reponse.statut, 200);
  // Only the tombstone with the same table and id is removed; p1 in autre stays.
  EXPECT_EQ(etat_.tombstones, nlohmann::json::array({{{"table", "autre"}, {"id", "p1"}}}));
}

TEST_F(RouteMutate, InstantaneDeLaSession) {
  etat_.tombstones = {{{"table", "dossiers_salaries"}, {"id", "zz"}}};
  etat_.structure = {{"nomOrganisme", "Société"}};
  const auto resultat = tandik::routeSnapshot(etat_, "jeton-l", T);
  ASSERT_EQ(resultat.reponse.statut, 200);
  auto attendu = nlohmann::json{{"ok", true},
                                {"revision", etat_.revision},
                                {"structure", etat_.structure},
                                {"compte", compteTest("l", "lect", "lecteur")},
                                {"tables", etat_.tables.lire()},
                                {"tombstones", etat_.tombstones}};
  // The account in the snapshot has its salt and both hashes emptied. Everything else must match
  // the dump of the expected object exactly, including key order.
  for (const char* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"})
    attendu["compte"][cle] = "";
  EXPECT_EQ(resultat.reponse.corps.texte(), attendu.dump());

  // La réponse suivante voit la modification acceptée entre-temps.
  ASSERT_EQ(muter("g", upsert("op")).reponse.statut, 200);
  const auto relu =
      nlohmann::json::parse(tandik::routeSnapshot(etat_, "jeton-l", T).reponse.corps.texte());
  EXPECT_EQ(relu["tables"], etat_.tables.lire());
  EXPECT_EQ(relu["tables"]["dossiers_salaries"][0]["nom"], "Nouveau");
  // An empty token is refused with 401.
  EXPECT_EQ(tandik::routeSnapshot(etat_, "", T).reponse.statut, 401);
}

}  // namespace
