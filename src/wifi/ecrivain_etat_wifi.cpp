/*
 * A single background thread writes the wifi state file. A caller bumps a request counter with
 * demander while holding the state lock, and the thread wakes and takes a snapshot under that same
 * lock with prendreImage. It then builds the queue text and writes the file outside the lock, and
 * publishes the request number that write covers so that attendre can return. Several requests
 * made before one snapshot share a single write.
 */
#include "wifi/ecrivain_etat_wifi.h"

#include "wifi/reponse_http.h"

namespace tandik {

EcrivainEtatWifi::EcrivainEtatWifi(std::mutex& verrouEtat, const WifiState& etat,
                                   std::optional<std::filesystem::path> base)
    : verrouEtat_(verrouEtat), etat_(etat), base_(std::move(base)) {
  // fil_ is the last member declared, so every member the loop reads is already initialized when
  // the thread starts.
  if (base_) fil_ = std::thread(&EcrivainEtatWifi::boucle, this);
}

EcrivainEtatWifi::~EcrivainEtatWifi() {
  {
    std::lock_guard verrou(verrou_);
    // arret_ is set under verrou_ so that the loop's wait predicate cannot miss it between its
    // check and its sleep.
    arret_ = true;
  }
  changement_.notify_all();
  // The loop only returns once demandes_ equals ecrites_, so requests still pending are written
  // before join returns.
  if (fil_.joinable()) fil_.join();
}

std::uint64_t EcrivainEtatWifi::demander() {
  // With no base, attendre(0) returns at once, because ecrites_ is never below 0.
  if (!base_) return 0;
  std::uint64_t numero = 0;
  {
    std::lock_guard verrou(verrou_);
    numero = ++demandes_;
  }
  changement_.notify_all();
  return numero;
}

void EcrivainEtatWifi::attendre(std::uint64_t numero) {
  std::unique_lock verrou(verrou_);
  // Each write covers every request made before its snapshot. So any published number greater than
  // or equal to numero means this change is included.
  changement_.wait(verrou, [&] { return ecrites_ >= numero; });
}

ImageEtatWifi EcrivainEtatWifi::prendreImage() {
  ImageEtatWifi image = imageEtatWifi(etat_, *base_);
  // La file ne fait que s'allonger entre deux tirages : seules les nouvelles modifications sont
  // mises en texte ici, sous le verrou ; après un tirage, tout est repris.
  if (etat_.vidagesFile != vidageConnu_ || etat_.mutations.size() < modificationsEcrites_) {
    texteFile_.clear();
    modificationsEcrites_ = 0;
    vidageConnu_ = etat_.vidagesFile;
  }
  for (; modificationsEcrites_ < etat_.mutations.size(); ++modificationsEcrites_) {
    if (!texteFile_.empty()) texteFile_ += ',';
    texteFile_ += jsonCompact(etat_.mutations[modificationsEcrites_]);
  }
  return image;
}

void EcrivainEtatWifi::boucle() {
  for (;;) {
    {
      std::unique_lock verrou(verrou_);
      changement_.wait(verrou, [&] { return arret_ || demandes_ > ecrites_; });
      // When stopping, the thread exits only if nothing is pending; otherwise it does one more
      // write.
      if (demandes_ == ecrites_) return;
    }
    std::uint64_t numero = 0;
    ImageEtatWifi image;
    {
      std::lock_guard verrou(verrouEtat_);
      // This is read under the state lock so that it matches the snapshot. For example, if
      // requests 1 and 2 were made before the thread woke, numero is 2 and one write releases both
      // attendre(1) and attendre(2).
      numero = demandes_;
      image = prendreImage();
    }
    // texteFile_ belongs to this thread, so the brackets are added outside the state lock.
    image.fileJson = "[" + texteFile_ + "]";
    ecrireImageEtatWifi(image);
    {
      std::lock_guard verrou(verrou_);
      // This is published whatever the outcome of the write, so that waiters are never left
      // blocked.
      ecrites_ = numero;
    }
    changement_.notify_all();
  }
}

}  // namespace tandik
