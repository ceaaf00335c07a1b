/*
 * Fills the span from getrandom, retrying on EINTR and advancing past each partial read until no
 * bytes remain; any other error throws.
 */
#include <sys/random.h>

#include <cerrno>
#include <system_error>

#include "plateforme/alea_systeme.h"

namespace tandik {

void remplirAleaSysteme(std::span<std::byte> zone) {
  while (!zone.empty()) {
    const ssize_t lus = ::getrandom(zone.data(), zone.size(), 0);
    if (lus < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    zone = zone.subspan(static_cast<std::size_t>(lus));
  }
}

}  // namespace tandik
