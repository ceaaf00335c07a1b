/*
 * Drives LimiteurTentatives through repeated failures for one name, checking when a block starts,
 * how long it lasts, how the remaining seconds round, that other names stay free, and that a
 * success clears the count.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "wifi/etat/limiteur_tentatives.h"

namespace {

using tandik::LimiteurTentatives;

TEST(LimiteurTentatives, BlocageDoubleJusquAuPlafondPuisLeveParUnSucces) {
  LimiteurTentatives limiteur;
  std::int64_t t = 0;
  for (int i = 0; i < 4; ++i) {
    limiteur.echec("awa", t);
    EXPECT_EQ(limiteur.secondesRestantes("awa", t), std::nullopt);
  }
  // Durées attendues après le 5e, 6e, … échec, chacun juste à la fin du blocage précédent.
  const std::vector<std::int64_t> durees{30, 60, 120, 240, 480, 900, 900};
  // Blocks start at the fifth failure and double from 30 s up to a 900 s cap, since doubling 480
  // would give 960.
  for (const std::int64_t duree : durees) {
    limiteur.echec("awa", t);
    EXPECT_EQ(limiteur.secondesRestantes("awa", t), duree);
    // With 1.5 s left the remaining time rounds up to 2, with 1 ms left it still reads 1, and at
    // the exact end the block is gone.
    EXPECT_EQ(limiteur.secondesRestantes("awa", t + duree * 1000 - 1500), 2);
    EXPECT_EQ(limiteur.secondesRestantes("awa", t + duree * 1000 - 1), 1);
    t += duree * 1000;
    EXPECT_EQ(limiteur.secondesRestantes("awa", t), std::nullopt);
    EXPECT_EQ(limiteur.secondesRestantes("autre", t), std::nullopt);
  }
  limiteur.succes("awa");
  for (int i = 0; i < 4; ++i) limiteur.echec("awa", t);
  EXPECT_EQ(limiteur.secondesRestantes("awa", t), std::nullopt);
}

}  // namespace
