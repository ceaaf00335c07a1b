/*
 * Shared POSIX write helpers: one turns the current errno into a std::system_error, the other
 * loops on write until the whole span has gone out.
 */
#include "plateforme/ecriture_posix.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tandik {

void leverErreurSysteme(const char* operation) {
  throw std::system_error(errno, std::generic_category(), operation);
}

void ecrireTout(int descripteur, std::span<const unsigned char> contenu) {
  while (!contenu.empty()) {
    const ssize_t ecrits = ::write(descripteur, contenu.data(), contenu.size());
    if (ecrits < 0) {
      if (errno == EINTR) continue;
      leverErreurSysteme("write");
    }
    // A short write, for example 3000 of 5000 bytes, leaves the last 2000 for the next turn.
    contenu = contenu.subspan(static_cast<std::size_t>(ecrits));
  }
}

}  // namespace tandik
