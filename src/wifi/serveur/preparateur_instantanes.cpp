/*
 * One background thread sleeps until a request or the stop flag. It then drops its own lock,
 * gathers the snapshots to prepare under the shared state lock, and completes their responses with
 * neither lock held.
 */
#include "wifi/serveur/preparateur_instantanes.h"

#include <vector>

#include "wifi/routes/routes_wifi.h"

namespace tandik {

PreparateurInstantanes::PreparateurInstantanes(std::mutex& verrouEtat, WifiState& etat)
    : verrouEtat_(verrouEtat), etat_(etat), fil_([this] { boucle(); }) {}

PreparateurInstantanes::~PreparateurInstantanes() {
  {
    std::lock_guard verrou(verrou_);
    arret_ = true;
  }
  changement_.notify_one();
  fil_.join();
}

void PreparateurInstantanes::demander() {
  {
    std::lock_guard verrou(verrou_);
    demande_ = true;
  }
  changement_.notify_one();
}

void PreparateurInstantanes::boucle() {
  std::unique_lock verrou(verrou_);
  while (true) {
    changement_.wait(verrou, [&] { return demande_ || arret_; });
    if (arret_) return;
    // The flag is cleared before unlocking, so a request that arrives during a preparation causes
    // exactly one more pass, however many arrive.
    demande_ = false;
    verrou.unlock();
    std::vector<ResultatRoute> aPreparer;
    {
      std::lock_guard verrouEtat(verrouEtat_);
      aPreparer = instantanesAPreparer(etat_);
    }
    for (auto& resultat : aPreparer) completerReponse(resultat);
    verrou.lock();
  }
}

}  // namespace tandik
