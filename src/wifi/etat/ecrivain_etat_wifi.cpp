#include "wifi/etat/ecrivain_etat_wifi.h"

#include <algorithm>
#include <span>

#include "wifi/etat/journal_etat_wifi.h"
#include "wifi/http/reponse_http.h"

namespace tandik {
namespace {

// Journal au-delà duquel le fichier est réécrit : au moins 1 Mio, au moins la taille de l'état,
// pour que la réécriture complète reste un coût partagé par beaucoup de modifications.
constexpr std::uint64_t kJournalMinimal = std::uint64_t{1024} * 1024;

std::span<const unsigned char> octets(const std::string& texte) {
  return {reinterpret_cast<const unsigned char*>(texte.data()), texte.size()};
}

}  // namespace

EcrivainEtatWifi::EcrivainEtatWifi(std::mutex& verrouEtat, WifiState& etat,
                                   std::optional<std::filesystem::path> base)
    : verrouEtat_(verrouEtat), etat_(etat), base_(std::move(base)) {
  if (base_) fil_ = std::thread(&EcrivainEtatWifi::boucle, this);
}

EcrivainEtatWifi::~EcrivainEtatWifi() {
  {
    std::lock_guard verrou(verrou_);
    arret_ = true;
  }
  changement_.notify_all();
  if (fil_.joinable()) fil_.join();
}

std::uint64_t EcrivainEtatWifi::demander(bool complet) {
  if (!base_) return 0;
  std::uint64_t numero = 0;
  {
    std::lock_guard verrou(verrou_);
    numero = ++demandes_;
    completDemande_ = completDemande_ || complet;
  }
  changement_.notify_all();
  return numero;
}

std::uint64_t EcrivainEtatWifi::derniere() {
  std::lock_guard verrou(verrou_);
  return demandes_;
}

void EcrivainEtatWifi::attendre(std::uint64_t numero) {
  std::unique_lock verrou(verrou_);
  changement_.wait(verrou, [&] { return ecrites_ >= numero; });
}

bool EcrivainEtatWifi::suivreFile() {
  // La file ne fait que s'allonger entre deux tirages : seules les nouvelles modifications sont
  // mises en texte ici, sous le verrou ; après un tirage, tout est repris.
  const bool reprise =
      etat_.vidagesFile != vidageConnu_ || etat_.mutations.size() < modificationsEcrites_;
  if (reprise) {
    texteFile_.clear();
    modificationsEcrites_ = 0;
    texteSurDisque_ = 0;
    vidageConnu_ = etat_.vidagesFile;
  }
  for (; modificationsEcrites_ < etat_.mutations.size(); ++modificationsEcrites_) {
    if (!texteFile_.empty()) texteFile_ += ',';
    texteFile_ += jsonCompact(etat_.mutations[modificationsEcrites_]);
  }
  return reprise;
}

EcrivainEtatWifi::Tour EcrivainEtatWifi::preparer(bool forcerComplet) {
  Tour tour;
  const bool reprise = suivreFile();
  {
    std::lock_guard verrou(verrou_);
    tour.numero = demandes_;
    forcerComplet = forcerComplet || completDemande_;
    completDemande_ = false;
  }
  const std::filesystem::path fichier = cheminEtatWifi(*base_, etat_);
  const bool complet = forcerComplet || reprise || !journal_ || fichier != fichierEtat_ ||
                       journal_->taille() > std::max(kJournalMinimal, tailleEtat_);
  if (complet) {
    // Une nouvelle génération : ce que le journal tient déjà entre dans le fichier réécrit.
    ++etat_.generationJournal;
    tour.image = imageEtatWifi(etat_, *base_);
    tour.image->fileJson = "[" + texteFile_ + "]";
  } else if (texteSurDisque_ < texteFile_.size()) {
    std::string_view nouvelles = std::string_view(texteFile_).substr(texteSurDisque_);
    if (nouvelles.front() == ',') nouvelles.remove_prefix(1);
    tour.enregistrement = enregistrementJournal(etat_.generationJournal, nouvelles, etat_.revision);
  }
  texteSurDisque_ = texteFile_.size();
  return tour;
}

bool EcrivainEtatWifi::ajouterAuJournal(const std::string& enregistrement) {
  if (enregistrement.empty()) return true;
  try {
    journal_->ajouter(octets(enregistrement));
    return true;
  } catch (const std::exception&) {
    journal_.reset();
    return false;
  }
}

void EcrivainEtatWifi::reecrire(const ImageEtatWifi& image) {
  journal_.reset();
  if (!ecrireImageEtatWifi(image)) return;
  // Tant que le journal n'est pas vidé, il pourrait tenir une fin abîmée : chaque écriture reste
  // une réécriture complète.
  try {
    journal_.emplace(cheminJournalWifi(image.fichier));
    journal_->vider();
  } catch (const std::exception&) {
    journal_.reset();
    return;
  }
  fichierEtat_ = image.fichier;
  tailleEtat_ = image.fileJson.size();
}

void EcrivainEtatWifi::boucle() {
  for (;;) {
    {
      std::unique_lock verrou(verrou_);
      changement_.wait(verrou, [&] { return arret_ || demandes_ > ecrites_; });
      if (demandes_ == ecrites_) return;
    }
    Tour tour;
    {
      std::lock_guard verrou(verrouEtat_);
      tour = preparer(false);
    }
    if (!tour.image && !ajouterAuJournal(tour.enregistrement)) {
      // L'ajout a échoué : les modifications acquittées partent dans une réécriture complète.
      std::lock_guard verrou(verrouEtat_);
      tour = preparer(true);
    }
    if (tour.image) reecrire(*tour.image);
    {
      std::lock_guard verrou(verrou_);
      ecrites_ = tour.numero;
    }
    changement_.notify_all();
  }
}

}  // namespace tandik
