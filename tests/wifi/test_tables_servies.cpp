/*
 * Tests `TablesServies`, which holds tables both as JSON and as serialized text split into shared
 * parts. An edit is expected to rebuild only the part that contains the changed row. The tests
 * check the exact text and the JSON view after each edit, count the rebuilt parts, and check
 * lookup by id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>

#include "wifi/instantane/tables_servies.h"

namespace {

using tandik::CorpsReponse;
using tandik::TablesServies;

// Serializes the tables into a fresh body and returns the whole text.
std::string texte(TablesServies& tables) {
  CorpsReponse corps;
  tables.serialiser(corps);
  return corps.texte();
}

// Parties du corps produit pour les tables.
std::vector<std::shared_ptr<const std::string>> parties(TablesServies& tables) {
  CorpsReponse corps;
  tables.serialiser(corps);
  return corps.parties();
}

// `remplacer` drops the non-list table "d". The serialization orders tables by name and object
// keys alphabetically, and keeps "é" as raw UTF-8.
TEST(TablesServies, TexteExactApresChaqueModification) {
  TablesServies tables;
  tables.remplacer({{"b", {{{"id", "1"}, {"z", 1}, {"a", "é"}}}},
                    {"a", {{{"id", "x"}}, {{"id", "y"}}}},
                    {"c", nlohmann::json::array()},
                    {"d", "pas une liste"}});
  EXPECT_EQ(texte(tables),
            R"({"a":[{"id":"x"},{"id":"y"}],"b":[{"a":"é","id":"1","z":1}],"c":[]})");
  // The cases share one `tables` object and run in order, so each expected text builds on the
  // previous case.
  const std::vector<std::tuple<const char*, std::function<void()>, const char*>> cas{
      {"remplacement de la première",
       [&] {
         tables.ecrireFiche("a", {{"id", "x"}, {"v", 2}});
       },
       R"({"a":[{"id":"x","v":2},{"id":"y"}],"b":[{"a":"é","id":"1","z":1}],"c":[]})"},
      {"retrait de la seule fiche", [&] { tables.retirerFiche("b", "1"); },
       R"({"a":[{"id":"x","v":2},{"id":"y"}],"b":[],"c":[]})"},
      {"ajout en fin",
       [&] {
         tables.ecrireFiche("a", {{"id", "nouvelle"}});
       },
       R"({"a":[{"id":"x","v":2},{"id":"y"},{"id":"nouvelle"}],"b":[],"c":[]})"},
      {"retrait de la dernière", [&] { tables.retirerFiche("a", "nouvelle"); },
       R"({"a":[{"id":"x","v":2},{"id":"y"}],"b":[],"c":[]})"},
      {"retrait de la première", [&] { tables.retirerFiche("a", "x"); },
       R"({"a":[{"id":"y"}],"b":[],"c":[]})"},
      {"remplacement plus court",
       [&] {
         tables.ecrireFiche("a", {{"id", "y"}});
       },
       R"({"a":[{"id":"y"}],"b":[],"c":[]})"},
      {"table vide remplie", [&] { tables.ajouterTexteFiche("c", "k", R"({"id":"k"})"); },
       R"({"a":[{"id":"y"}],"b":[],"c":[{"id":"k"}]})"},
  };
  for (const auto& [nom, modifier, attendu] : cas) {
    SCOPED_TRACE(nom);
    modifier();
    EXPECT_EQ(texte(tables), attendu);
    // The JSON view must match the text after every edit.
    EXPECT_EQ(tables.lire(), nlohmann::json::parse(attendu));
  }
}

// With 5000 rows in "paie" the text spans several parts above 1000 bytes, and the assertion
// requires more than four. Each edit to "paie" should rebuild exactly one such part. The small
// "conges" table has no part that large, so editing it rebuilds none.
TEST(TablesServies, SeulLeMorceauDeLaFicheModifieeEstRefait) {
  TablesServies tables;
  for (int i = 0; i < 5000; ++i)
    tables.ajouterTexteFiche(
        "paie", "p" + std::to_string(i),
        R"({"id":"p)" + std::to_string(i) + R"(","libelle":"Prime de rendement"})");
  tables.ajouterTexteFiche("conges", "c", R"({"id":"c"})");
  auto precedentes = parties(tables);
  const std::size_t grandes = static_cast<std::size_t>(
      std::ranges::count_if(precedentes, [](const auto& partie) { return partie->size() > 1000; }));
  ASSERT_GT(grandes, 4U);
  const std::vector<std::pair<const char*, std::function<void()>>> cas{
      {"modification au milieu",
       [&] {
         tables.ecrireFiche("paie", {{"id", "p2500"}});
       }},
      {"suppression de la première", [&] { tables.retirerFiche("paie", "p0"); }},
      {"ajout en fin",
       [&] {
         tables.ecrireFiche("paie", {{"id", "nouvelle"}});
       }},
      {"autre table",
       [&] {
         tables.ecrireFiche("conges", {{"id", "c"}, {"n", 1}});
       }},
  };
  for (const auto& [nom, modifier] : cas) {
    SCOPED_TRACE(nom);
    const std::string avant = texte(tables);
    // The baseline is taken again before each case, because the previous case has already changed
    // the parts.
    precedentes = parties(tables);
    modifier();
    const auto apres = parties(tables);
    std::size_t refaites = 0;
    for (const auto& partie : apres)
      if (partie->size() > 1000 && std::ranges::count(precedentes, partie) == 0) ++refaites;
    EXPECT_EQ(refaites, std::string_view(nom) == "autre table" ? 0U : 1U);
    EXPECT_NE(texte(tables), avant);
  }
}

// With duplicate ids, `fiche` returns the first match. It gives a false value for an unknown id or
// table.
TEST(TablesServies, FicheTrouveeParSonIdentifiant) {
  TablesServies tables;
  tables.remplacer({{"t", {{{"id", "a"}, {"n", 1}}, {{"id", "b"}}, {{"id", "a"}, {"n", 2}}}}});
  EXPECT_EQ(tables.fiche("t", "a"), (nlohmann::json{{"id", "a"}, {"n", 1}}));
  EXPECT_FALSE(tables.fiche("t", "z"));
  EXPECT_FALSE(tables.fiche("absente", "a"));
  // Un retrait enlève toutes les fiches de l'identifiant et l'index suit les positions.
  tables.retirerFiche("t", "a");
  EXPECT_FALSE(tables.fiche("t", "a"));
  // Writing b after the removal replaces the one remaining row instead of appending, which shows
  // the index was updated after the rows shifted.
  tables.ecrireFiche("t", {{"id", "b"}, {"n", 3}});
  EXPECT_EQ(tables.lire()["t"], nlohmann::json::array({{{"id", "b"}, {"n", 3}}}));
  tables.retirerFiche("absente", "a");
  // Removing from an absent table does not create it.
  EXPECT_FALSE(tables.contient("absente"));
}

}  // namespace
