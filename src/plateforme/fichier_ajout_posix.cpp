/*
 * Keeps one append-only descriptor, opened on the first ajouter and reused until vider or
 * destruction closes it. Each ajouter writes the whole span and then syncs the data. taille_
 * tracks the file's length from its size at opening.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "plateforme/ecriture_posix.h"
#include "plateforme/fichier_ajout.h"

namespace tandik {
namespace {

// Le nom d'un fichier créé n'est durable qu'une fois son dossier forcé sur disque.
void forcerDossier(const std::filesystem::path& dossier) {
  const int descripteur = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descripteur < 0) leverErreurSysteme("open");
  // The fsync result is kept so the descriptor is closed before any error is raised.
  const int resultat = ::fsync(descripteur);
  ::close(descripteur);
  if (resultat != 0) leverErreurSysteme("fsync");
}

}  // namespace

FichierAjout::FichierAjout(std::filesystem::path fichier) : fichier_(std::move(fichier)) {}

FichierAjout::~FichierAjout() { fermer(); }

void FichierAjout::fermer() {
  if (descripteur_ >= 0) ::close(descripteur_);
  descripteur_ = -1;
}

void FichierAjout::ajouter(std::span<const unsigned char> contenu) {
  if (descripteur_ < 0) {
    descripteur_ = ::open(fichier_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (descripteur_ < 0) leverErreurSysteme("open");
    // A 120-byte file followed by a 30-byte ajouter gives taille() 150.
    const off_t fin = ::lseek(descripteur_, 0, SEEK_END);
    taille_ = fin < 0 ? 0 : static_cast<std::uint64_t>(fin);
    // Runs once per opening, so a file created here has its name synced before the first data.
    forcerDossier(fichier_.parent_path());
  }
  ecrireTout(descripteur_, contenu);
  taille_ += contenu.size();
  if (::fdatasync(descripteur_) != 0) leverErreurSysteme("fdatasync");
}

void FichierAjout::vider() {
  // Closing first makes the next ajouter reopen the file, recreate it if needed and sync its
  // folder again.
  fermer();
  taille_ = 0;
  if (::truncate(fichier_.c_str(), 0) != 0 && errno != ENOENT) leverErreurSysteme("truncate");
}

}  // namespace tandik
