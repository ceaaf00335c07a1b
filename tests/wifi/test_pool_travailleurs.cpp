#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "wifi/http/pool_travailleurs.h"

namespace {

// Plus de tâches bloquées que de fils permis : le nombre de fils reste borné, chaque tâche finit
// par passer une fois les premières libérées.
TEST(PoolTravailleurs, FilsBornesEtToutesLesTachesFaites) {
  tandik::PoolTravailleurs pool(4);
  std::mutex verrou;
  std::condition_variable changement;
  bool ouvert = false;
  int enCours = 0;
  int plusEnCours = 0;
  int faites = 0;
  for (int i = 0; i < 40; ++i)
    pool.confier([&] {
      std::unique_lock garde(verrou);
      plusEnCours = std::max(plusEnCours, ++enCours);
      changement.notify_all();
      changement.wait(garde, [&] { return ouvert; });
      --enCours;
      ++faites;
      changement.notify_all();
    });
  {
    std::unique_lock garde(verrou);
    changement.wait_for(garde, std::chrono::seconds(10), [&] { return enCours == 4; });
    EXPECT_EQ(enCours, 4);
    EXPECT_EQ(pool.fils(), 4u);
    ouvert = true;
  }
  changement.notify_all();
  std::unique_lock garde(verrou);
  EXPECT_TRUE(changement.wait_for(garde, std::chrono::seconds(10), [&] { return faites == 40; }));
  EXPECT_EQ(plusEnCours, 4);
}

// Sans travail, aucun fil n'est lancé.
TEST(PoolTravailleurs, AucunFilAuRepos) {
  const tandik::PoolTravailleurs pool(128);
  EXPECT_EQ(pool.fils(), 0u);
}

}  // namespace
