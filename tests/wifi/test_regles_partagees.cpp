// Les tables de règles partagées avec les tests du client : une règle changée d'un seul côté
// fait échouer l'un des deux.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "etat_wifi_test.h"
#include "wifi/routes/cles_uniques.h"
#include "wifi/routes/regles_mutation.h"
#include "wifi/routes/routes_wifi.h"

namespace {

constexpr std::int64_t T = kMaintenantTest;

// Reads one table of cases from the directory named by DOSSIER_REGLES, under the key cas unless
// another is given. An empty table is reported, so a rule file that lost its cases cannot pass
// silently.
nlohmann::json lireRegles(const std::string& nom, const std::string& cle = "cas") {
  std::ifstream flux(std::filesystem::path(DOSSIER_REGLES) / nom);
  const auto regles = nlohmann::json::parse(flux);
  EXPECT_FALSE(regles.at(cle).empty()) << nom;
  return regles.at(cle);
}

// Un état avec un compte du rôle donné (null : sans rôle) et sa session « j ».
tandik::WifiState etatAvecRole(const nlohmann::json& role) {
  tandik::WifiState etat;
  auto compte = compteTest("c", "awa", "");
  // A null role erases the role field entirely, so that case covers an account with no role rather
  // than an empty one.
  if (role.is_null())
    compte.erase("role");
  else
    compte["role"] = role;
  etat.comptes = {compte};
  // The session "j" stays valid for one day, 86,400,000 ms after T.
  etat.sessions = {sessionTest("j", "c", T, T + 86'400'000)};
  return etat;
}

// A minimal upsert of record f1 with no base_version, so each test adds only what its case needs.
nlohmann::json upsert(const std::string& op) {
  return {{"op_uuid", op},
          {"type", "upsert"},
          {"table", "conges_absences"},
          {"record", {{"id", "f1"}, {"motif", "repos"}}}};
}

TEST(ReglesPartagees, VersionDecideeParLaRouteMutate) {
  for (const auto& cas : lireRegles("version_fiche.json")) {
    auto etat = etatAvecRole("gestionnaire");
    // A null versionStockee leaves the table unseeded, so the upsert meets no stored record.
    if (!cas["versionStockee"].is_null())
      etat.tables.remplacer(
          {{"conges_absences",
            nlohmann::json::array(
                {{{"id", "f1"}, {"version_enregistrement", cas["versionStockee"]}}})}});
    auto corps = upsert("op");
    // A null versionBase sends no base_version key at all.
    if (!cas["versionBase"].is_null()) corps["base_version"] = cas["versionBase"];
    corps["force"] = cas["force"];
    const auto resultat = tandik::routeMutate(etat, "j", corps, T);
    const auto& attendu = cas["attendu"];
    // A conflict must give 409, a case marked supprimee 404, and anything else 200 with
    // nouvelleVersion stored on the record.
    if (attendu["conflit"].get<bool>()) {
      EXPECT_EQ(resultat.reponse.statut, 409) << cas["nom"];
    } else if (attendu.value("supprimee", false)) {
      EXPECT_EQ(resultat.reponse.statut, 404) << cas["nom"];
    } else {
      ASSERT_EQ(resultat.reponse.statut, 200) << cas["nom"];
      EXPECT_EQ(etat.tables.lire()["conges_absences"][0]["version_enregistrement"],
                attendu["nouvelleVersion"])
          << cas["nom"];
    }
  }
}

TEST(ReglesPartagees, VersionLueDUneFicheStockee) {
  for (const auto& cas : lireRegles("version_fiche.json", "versionsLues")) {
    // Each case gives a stored record and the version versionLue must read from it, compared as an
    // unsigned number.
    EXPECT_EQ(tandik::versionLue(cas["fiche"]), cas["version"].get<std::uint64_t>()) << cas["nom"];
  }
}

TEST(ReglesPartagees, DroitsDesRolesSurLaRouteMutate) {
  for (const auto& cas : lireRegles("droits_roles.json")) {
    const auto& droits = cas["droits"];
    // Each role tries one upsert and one delete of f1. A granted right must give 200 and a refused
    // one 403.
    auto etat = etatAvecRole(cas["role"]);
    EXPECT_EQ(tandik::routeMutate(etat, "j", upsert("op-e"), T).reponse.statut,
              droits["peutEcrire"].get<bool>() ? 200 : 403)
        << cas["role"];
    const nlohmann::json suppression{
        {"op_uuid", "op-s"}, {"type", "delete"}, {"table", "conges_absences"}, {"id", "f1"}};
    EXPECT_EQ(tandik::routeMutate(etat, "j", suppression, T).reponse.statut,
              droits["peutSupprimer"].get<bool>() ? 200 : 403)
        << cas["role"];
  }
}

TEST(ReglesPartagees, ClesDesTables) {
  for (const auto& cas : lireRegles("cles_uniques.json", "cles")) {
    // Every table listed must have a unique key, with the same field and name as the case.
    const auto cle = tandik::cleUniqueDe(cas["table"].get<std::string>());
    ASSERT_TRUE(cle) << cas["table"];
    EXPECT_EQ(cle->champ, cas["champ"].get<std::string>());
    EXPECT_EQ(cle->nom, cas["nom"].get<std::string>());
  }
}

TEST(ReglesPartagees, FormeCompareeDesCles) {
  for (const auto& cas : lireRegles("cles_uniques.json", "normalisation"))
    EXPECT_EQ(tandik::normaliserCle(cas["valeur"]), cas["normalisee"].get<std::string>())
        << cas["valeur"];
}

// Chaque cas passe par la route : la fiche déjà stockée sous le même « id » donne la clé gardée.
TEST(ReglesPartagees, ClesUniquesSurLaRouteMutate) {
  for (const auto& cas : lireRegles("cles_uniques.json")) {
    auto etat = etatAvecRole("gestionnaire");
    const std::string table = cas["table"];
    etat.tables.remplacer({{table, cas["fiches"]}});
    const nlohmann::json corps{{"op_uuid", "op"},
                               {"type", "upsert"},
                               {"table", table},
                               {"record", cas["fiche"]},
                               {"base_version", 1}};
    // base_version 1 is sent only when a record with the incoming id is already stored, because a
    // base version for an absent record is refused with 404.
    const bool existe = etat.tables.fiche(table, cas["fiche"]["id"]).has_value();
    auto envoye = corps;
    if (!existe) envoye.erase("base_version");
    const auto resultat = tandik::routeMutate(etat, "j", envoye, T);
    const auto reponse = nlohmann::json::parse(resultat.reponse.corps.texte());
    // A null attendu means the write must succeed. Otherwise the 409 must carry the expected error
    // text and no conflit flag, unlike a version conflict, and log no mutation.
    if (cas["attendu"].is_null()) {
      EXPECT_EQ(resultat.reponse.statut, 200) << cas["nom"] << reponse;
    } else {
      EXPECT_EQ(resultat.reponse.statut, 409) << cas["nom"];
      EXPECT_EQ(reponse.value("erreur", ""), cas["attendu"].get<std::string>()) << cas["nom"];
      EXPECT_FALSE(reponse.contains("conflit")) << cas["nom"];
      EXPECT_EQ(etat.mutations.size(), 0U) << cas["nom"];
    }
  }
}

}  // namespace
