/*
 * Holds the shared server runtime and its counters: a cap on open connections, a count per remote
 * address, and a flag for the running accept loop. All three are guarded by one mutex, with one
 * condition variable woken on each release or loop end.
 */
#include "wifi/serveur/wifi_runtime.h"

#include "plateforme/memoire_rendue.h"
#include "wifi/limites_wifi.h"

namespace tandik {

WifiRuntime::WifiRuntime(ConfigurationWifi configurationChoisie)
    : configuration(std::move(configurationChoisie)),
      ecrivain(verrou, etat, configuration.dossierDonnees),
      preparateur(verrou, etat) {
  rendreGrandsBlocsDesLeurLiberation();
}

bool WifiRuntime::reserverConnexion(std::chrono::milliseconds attente) {
  std::unique_lock verrou(verrouCompteurs_);
  // The predicate is checked before any wait, so a zero wait only tests the cap and takes a free
  // slot at once.
  if (!changementCompteurs_.wait_for(verrou, attente, [this] {
        return connexionsEnCours_ < kLimitesWifi.connexionsSimultanees;
      }))
    return false;
  ++connexionsEnCours_;
  return true;
}

void WifiRuntime::libererConnexion() {
  {
    std::lock_guard verrou(verrouCompteurs_);
    --connexionsEnCours_;
  }
  // notify_all, because reservers and attendreConnexionsFinies wait on the same condition.
  changementCompteurs_.notify_all();
}

bool WifiRuntime::entrerAdresse(const AdresseIpv4& adresse) {
  std::lock_guard verrou(verrouCompteurs_);
  int& nombre = connexionsParAdresse_[adresse];
  if (nombre >= kLimitesWifi.connexionsParAdresse) return false;
  ++nombre;
  return true;
}

void WifiRuntime::sortirAdresse(const AdresseIpv4& adresse) {
  std::lock_guard verrou(verrouCompteurs_);
  const auto trouvee = connexionsParAdresse_.find(adresse);
  // An unknown address is ignored, and an entry is erased when its count reaches zero, so the map
  // keeps only addresses with open connections.
  if (trouvee != connexionsParAdresse_.end() && --trouvee->second <= 0)
    connexionsParAdresse_.erase(trouvee);
}

bool WifiRuntime::attendreConnexionsFinies(std::chrono::milliseconds attente) {
  std::unique_lock verrou(verrouCompteurs_);
  return changementCompteurs_.wait_for(verrou, attente, [this] { return connexionsEnCours_ == 0; });
}

void WifiRuntime::debutBoucle() {
  std::lock_guard verrou(verrouCompteurs_);
  boucleEnCours_ = true;
}

void WifiRuntime::finBoucle() {
  {
    std::lock_guard verrou(verrouCompteurs_);
    boucleEnCours_ = false;
  }
  changementCompteurs_.notify_all();
}

void WifiRuntime::attendreFinBoucle() {
  std::unique_lock verrou(verrouCompteurs_);
  changementCompteurs_.wait(verrou, [this] { return !boucleEnCours_; });
}

}  // namespace tandik
