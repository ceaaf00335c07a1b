#include <gtest/gtest.h>

#include "wifi/tables_servies.h"

namespace {

using tandik::CorpsReponse;
using tandik::TablesServies;

// Parties du corps produit pour les tables : la clé de chaque table suivie de son texte.
std::vector<std::shared_ptr<const std::string>> parties(TablesServies& tables) {
  CorpsReponse corps;
  tables.serialiser(corps);
  return corps.parties();
}

TEST(TablesServies, SeuleLaTableModifieeEstRefaite) {
  TablesServies tables;
  tables.remplacer({{"b", {{{"id", "1"}, {"z", 1}, {"a", "é"}}}},
                    {"a", {{{"id", "x"}}, {{"id", "y"}}}},
                    {"c", nlohmann::json::array()},
                    {"d", "pas une liste"}});
  const auto avant = parties(tables);
  CorpsReponse corps;
  tables.serialiser(corps);
  EXPECT_EQ(corps.texte(),
            R"({"a":[{"id":"x"},{"id":"y"}],"b":[{"a":"é","id":"1","z":1}],"c":[]})");

  // Chaque modification ne périme que le texte de sa propre table.
  const std::vector<std::pair<std::string, std::function<void()>>> cas{
      {"a",
       [&] {
         tables.ecrireFiche("a", {{"id", "x"}, {"v", 2}});
       }},
      {"b", [&] { tables.retirerFiche("b", "1"); }},
      {"a",
       [&] {
         tables.ecrireFiche("a", {{"id", "nouvelle"}});
       }},
      {"c", [&] { tables.ajouterTexteFiche("c", "k", R"({"id":"k"})"); }},
  };
  auto precedentes = avant;
  for (const auto& [touchee, modifier] : cas) {
    modifier();
    const auto apres = parties(tables);
    ASSERT_EQ(apres.size(), precedentes.size());
    for (std::size_t i = 0; i + 1 < apres.size(); i += 2) {
      const bool refaite = apres[i + 1] != precedentes[i + 1];
      EXPECT_EQ(refaite,
                *apres[i] == "{\"" + touchee + "\":" || *apres[i] == ",\"" + touchee + "\":")
          << touchee << " " << *apres[i];
    }
    precedentes = apres;
  }
  EXPECT_EQ(tables.lire(),
            (nlohmann::json{{"a", {{{"id", "x"}, {"v", 2}}, {{"id", "y"}}, {{"id", "nouvelle"}}}},
                            {"b", nlohmann::json::array()},
                            {"c", {{{"id", "k"}}}}}));
}

TEST(TablesServies, FicheTrouveeParSonIdentifiant) {
  TablesServies tables;
  tables.remplacer({{"t", {{{"id", "a"}, {"n", 1}}, {{"id", "b"}}, {{"id", "a"}, {"n", 2}}}}});
  EXPECT_EQ(tables.fiche("t", "a"), (nlohmann::json{{"id", "a"}, {"n", 1}}));
  EXPECT_FALSE(tables.fiche("t", "z"));
  EXPECT_FALSE(tables.fiche("absente", "a"));
  // Un retrait enlève toutes les fiches de l'identifiant et l'index suit les positions.
  tables.retirerFiche("t", "a");
  EXPECT_FALSE(tables.fiche("t", "a"));
  tables.ecrireFiche("t", {{"id", "b"}, {"n", 3}});
  EXPECT_EQ(tables.lire()["t"], nlohmann::json::array({{{"id", "b"}, {"n", 3}}}));
  tables.retirerFiche("absente", "a");
  EXPECT_FALSE(tables.contient("absente"));
}

}  // namespace
