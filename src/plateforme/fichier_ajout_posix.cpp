#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "plateforme/fichier_ajout.h"

namespace tandik {
namespace {

[[noreturn]] void leverErreurSysteme(const char* operation) {
  throw std::system_error(errno, std::generic_category(), operation);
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
    const off_t fin = ::lseek(descripteur_, 0, SEEK_END);
    taille_ = fin < 0 ? 0 : static_cast<std::uint64_t>(fin);
  }
  while (!contenu.empty()) {
    const ssize_t ecrits = ::write(descripteur_, contenu.data(), contenu.size());
    if (ecrits < 0) {
      if (errno == EINTR) continue;
      leverErreurSysteme("write");
    }
    contenu = contenu.subspan(static_cast<std::size_t>(ecrits));
    taille_ += static_cast<std::uint64_t>(ecrits);
  }
  if (::fdatasync(descripteur_) != 0) leverErreurSysteme("fdatasync");
}

void FichierAjout::vider() {
  fermer();
  taille_ = 0;
  if (::truncate(fichier_.c_str(), 0) != 0 && errno != ENOENT) leverErreurSysteme("truncate");
}

}  // namespace tandik
