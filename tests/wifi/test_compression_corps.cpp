/*
 * Checks that tandik::compresser turns a CorpsReponse, a list of shared text segments, into a gzip
 * body that degzip restores exactly. The first test covers empty, small and large bodies, and
 * requires bodies over 100000 bytes to shrink below one fifth. The second compresses a serialised
 * TablesServies, then applies edits one after another. Each new compressed body must reuse more
 * than ten earlier segment pointers and add at most one new large segment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "degzip_test.h"
#include "wifi/http/compression_corps.h"
#include "wifi/instantane/tables_servies.h"

namespace {

// graine prefixes each id, so two tables of the same size still differ. Example: graine 'c' and i
// = 2 give id "c2" and quantite 1, since 2*7 % 13 is 1.
std::shared_ptr<const std::string> grandeTable(char graine, std::size_t fiches) {
  std::string texte = "[";
  for (std::size_t i = 0; i < fiches; ++i) {
    if (i > 0) texte += ',';
    texte += R"({"id":")" + std::string(1, graine) + std::to_string(i) +
             R"(","nom":"Zoé N’Diaye","quantite":)" + std::to_string(i * 7 % 13) + "}";
  }
  return std::make_shared<const std::string>(texte + "]");
}

tandik::CorpsReponse corps(const std::vector<std::shared_ptr<const std::string>>& parties) {
  tandik::CorpsReponse resultat;
  for (const auto& partie : parties) resultat.ajouter(partie);
  return resultat;
}

TEST(CompressionCorps, GzipRendLeCorpsExactEtRecompresseSeulementLaPartieChangee) {
  const auto petite = [](const char* texte) { return std::make_shared<const std::string>(texte); };
  const auto conges = grandeTable('c', 4000);
  const auto paie = grandeTable('p', 6000);
  const auto paieModifiee = grandeTable('q', 6000);
  // An empty segment in the middle checks that zero-length parts do not break the stream.
  const auto vide = std::make_shared<const std::string>();
  struct Cas {
    const char* nom;
    tandik::CorpsReponse corps;
  };
  const std::vector<Cas> cas = {
      {"corps vide", corps({})},
      {"petites parties seules", corps({petite("{\"a\":"), petite("1"), vide, petite("}")})},
      {"grandes tables entre de petites parties",
       corps(
           {petite("{\"tables\":{\"conges\":"), conges, petite(",\"paie\":"), paie, petite("}}")})},
      // Même table de congés, déjà compressée ; seule la table de paie change.
      {"une table remplacée", corps({petite("{\"tables\":{\"conges\":"), conges,
                                     petite(",\"paie\":"), paieModifiee, petite("}}")})},
      {"même grande partie deux fois", corps({conges, petite(","), conges})},
  };
  for (const auto& [nom, corpsCas] : cas) {
    SCOPED_TRACE(nom);
    const std::string compresse = tandik::compresser(corpsCas, tandik::Encodage::Gzip).texte();
    EXPECT_EQ(degzip(compresse), corpsCas.texte());
    // Only large bodies get the ratio check, because the gzip header and trailer can make a small
    // body larger than it was.
    if (corpsCas.taille() > 100000) {
      EXPECT_LT(compresse.size(), corpsCas.taille() / 5);
    }
  }
}

// Corps de l'instantané tel que le route le compose autour des tables.
tandik::CorpsReponse corpsTables(tandik::TablesServies& tables) {
  // Wraps the serialised tables in {"ok":true,"tables": ... }, so the compressed body has the same
  // layout as the one served.
  tandik::CorpsReponse resultat(R"({"ok":true,"tables":)");
  tables.serialiser(resultat);
  resultat.ajouter("}");
  return resultat;
}

// Segments compressés partagés entre deux corps gzip (mêmes octets, non recopiés).
std::size_t partiesCommunes(const tandik::CorpsReponse& a, const tandik::CorpsReponse& b) {
  // std::ranges::count compares shared_ptr values, so a segment counts only if it is the same
  // object. Equal text built twice does not count.
  std::size_t communes = 0;
  for (const auto& partie : b.parties())
    communes += static_cast<std::size_t>(std::ranges::count(a.parties(), partie));
  return communes;
}

TEST(CompressionCorps, GzipDesTablesExactApresChaqueModificationEnNeRecompressantQueSonMorceau) {
  tandik::TablesServies tables;
  // 6000 records give the paie table enough bulk to span more than ten segments, the number the
  // shared-part check needs.
  for (unsigned i = 0; i < 6000; ++i)
    tables.ajouterTexteFiche("paie", "p" + std::to_string(i),
                             R"({"id":"p)" + std::to_string(i) + R"(","montant":)" +
                                 std::to_string(i * 2654435761U % 1000003) +
                                 R"(,"nom":"Aïcha Mabiala"})");
  tables.creerTable("vide");
  auto precedent = tandik::compresser(corpsTables(tables), tandik::Encodage::Gzip);
  ASSERT_EQ(degzip(precedent.texte()), corpsTables(tables).texte());
  const std::vector<std::pair<const char*, std::function<void()>>> modifications = {
      {"modification",
       [&] {
         tables.ecrireFiche("paie", {{"id", "p1500"}, {"montant", 1}});
       }},
      {"insertion",
       [&] {
         tables.ecrireFiche("paie", {{"id", "nouvelle"}});
       }},
      {"suppression au milieu", [&] { tables.retirerFiche("paie", "p700"); }},
      {"suppression de la première", [&] { tables.retirerFiche("paie", "p0"); }},
      {"fiche ajoutée à la table vide",
       [&] {
         tables.ecrireFiche("vide", {{"id", "v"}});
       }},
      {"table vidée", [&] { tables.retirerFiche("vide", "v"); }},
  };
  // The edits build on each other: each one applies to the tables left by the previous edit.
  // precedent becomes the newest compressed body at the end of each round.
  for (const auto& [nom, modifier] : modifications) {
    SCOPED_TRACE(nom);
    modifier();
    const auto corps = corpsTables(tables);
    const auto compresse = tandik::compresser(corps, tandik::Encodage::Gzip);
    EXPECT_EQ(degzip(compresse.texte()), corps.texte());
    // Hors en-tête, blocs de liaison et fin, un seul segment au plus est nouveau.
    std::size_t grandsNouveaux = 0;
    // The 600-byte threshold separates the small framing pieces, which are rebuilt each time, from
    // data segments.
    for (const auto& partie : compresse.parties())
      if (partie->size() > 600 && std::ranges::count(precedent.parties(), partie) == 0)
        ++grandsNouveaux;
    EXPECT_LE(grandsNouveaux, 1U);
    EXPECT_GT(partiesCommunes(precedent, compresse), 10U);
    precedent = compresse;
  }
}

}  // namespace
