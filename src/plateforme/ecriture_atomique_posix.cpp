#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "plateforme/ecriture_atomique.h"
#include "plateforme/ecriture_posix.h"

namespace tandik {
namespace {

// Nom court et imprévisible : il ne dépend pas de la longueur du nom final.
std::filesystem::path nomTemporaire(const std::filesystem::path& dossier) {
  static constexpr char kHexa[] = "0123456789abcdef";
  std::random_device alea;
  std::string nom = ".tandik-";
  for (int i = 0; i < 16; ++i) nom.push_back(kHexa[alea() % 16]);
  return dossier / (nom + ".tmp");
}

// Crée un fichier neuf (jamais un fichier existant) ; les droits suivent le masque de
// l'utilisateur, sauf pour un fichier privé.
int creerTemporaire(const std::filesystem::path& dossier, std::filesystem::path& chemin,
                    bool prive) {
  for (;;) {
    chemin = nomTemporaire(dossier);
    const int descripteur =
        ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, prive ? 0600 : 0666);
    if (descripteur >= 0 || errno != EEXIST) return descripteur;
  }
}

// Le descripteur est fermé dans tous les cas, une seule fois.
void ecrireEtFermer(int descripteur, std::span<const unsigned char> contenu) {
  try {
    ecrireTout(descripteur, contenu);
    if (::fsync(descripteur) != 0) leverErreurSysteme("fsync");
  } catch (...) {
    ::close(descripteur);
    throw;
  }
  if (::close(descripteur) != 0) leverErreurSysteme("close");
}

// Le renommage n'est durable qu'une fois le dossier lui-même sur disque : sans cela, une coupure
// de courant peut rendre l'ancien fichier. Au mieux : certains systèmes de fichiers refusent
// fsync sur un dossier, et le fichier est déjà en place.
void synchroniserDossier(const std::filesystem::path& dossier) {
  const int descripteur =
      ::open(dossier.empty() ? "." : dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descripteur < 0) return;
  ::fsync(descripteur);
  ::close(descripteur);
}

// Place le temporaire sous `fichier` sans remplacer un fichier existant ; false si le nom est
// pris. Un système de fichiers sans renommage exclusif passe par un lien, exclusif lui aussi.
bool placerSansRemplacer(const std::filesystem::path& temporaire,
                         const std::filesystem::path& fichier) {
  if (::renameat2(AT_FDCWD, temporaire.c_str(), AT_FDCWD, fichier.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) leverErreurSysteme("renameat2");
  if (::link(temporaire.c_str(), fichier.c_str()) != 0) {
    if (errno == EEXIST) return false;
    leverErreurSysteme("link");
  }
  ::unlink(temporaire.c_str());
  return true;
}

}  // namespace

std::filesystem::path ecrireFichierNeuf(const std::vector<std::filesystem::path>& candidats,
                                        std::span<const unsigned char> contenu) {
  if (candidats.empty()) throw std::system_error(EINVAL, std::generic_category(), "candidats");
  const std::filesystem::path dossier = candidats.front().parent_path();
  std::filesystem::path temporaire;
  const int descripteur = creerTemporaire(dossier, temporaire, false);
  if (descripteur < 0) leverErreurSysteme("open");
  try {
    ecrireEtFermer(descripteur, contenu);
    for (const auto& fichier : candidats) {
      if (!placerSansRemplacer(temporaire, fichier)) continue;
      synchroniserDossier(dossier);
      return fichier;
    }
    throw std::system_error(EEXIST, std::generic_category(), "noms");
  } catch (...) {
    ::unlink(temporaire.c_str());
    throw;
  }
}

void ecrireFichierAtomique(const std::filesystem::path& fichier,
                           std::span<const unsigned char> contenu, bool prive) {
  std::filesystem::path temporaire;
  const int descripteur = creerTemporaire(fichier.parent_path(), temporaire, prive);
  if (descripteur < 0) leverErreurSysteme("open");
  try {
    ecrireEtFermer(descripteur, contenu);
    if (std::rename(temporaire.c_str(), fichier.c_str()) != 0) leverErreurSysteme("rename");
  } catch (...) {
    ::unlink(temporaire.c_str());
    throw;
  }
  synchroniserDossier(fichier.parent_path());
}

}  // namespace tandik
