#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "wifi/http/budget_corps.h"

namespace {

using Horloge = std::chrono::steady_clock;

// Échéance déjà passée : la réservation réussit si la place est libre, échoue sinon, sans attendre.
TEST(BudgetCorps, ReserveCeQuiResteSeulement) {
  tandik::BudgetCorps budget(10);
  const auto passee = Horloge::now() - std::chrono::seconds(1);
  EXPECT_TRUE(budget.reserver(6, passee));
  EXPECT_FALSE(budget.reserver(6, passee));
  { const tandik::ReservationCorps rendueALaFin(budget, 6); }
  EXPECT_TRUE(budget.reserver(6, passee));
  EXPECT_TRUE(budget.reserver(4, passee));
  // Un corps plus grand que tout le budget l'attend entier.
  EXPECT_FALSE(budget.reserver(100, passee));
  budget.rendre(6);
  budget.rendre(4);
  EXPECT_TRUE(budget.reserver(100, passee));
}

// Une réservation en attente passe dès qu'une autre est rendue.
TEST(BudgetCorps, AttenteServieParUnRendu) {
  tandik::BudgetCorps budget(10);
  ASSERT_TRUE(budget.reserver(10, Horloge::now()));
  auto attente = std::async(std::launch::async, [&budget] {
    return budget.reserver(5, Horloge::now() + std::chrono::minutes(5));
  });
  budget.rendre(10);
  EXPECT_TRUE(attente.get());
}

}  // namespace
