/*
 * Fills 32 bytes from the system random source and writes each one as two lowercase hex digits,
 * high nibble first.
 */
#include "plateforme/jeton_session.h"

#include <array>
#include <cstddef>

#include "plateforme/alea_systeme.h"

namespace tandik {

std::string generer_jeton() {
  std::array<std::byte, 32> octets;
  remplirAleaSysteme(octets);
  static constexpr char kHexa[] = "0123456789abcdef";
  std::string jeton;
  jeton.reserve(octets.size() * 2);
  for (const std::byte octet : octets) {
    // The byte 0xA7 gives 'a' and then '7'.
    jeton.push_back(kHexa[std::to_integer<unsigned>(octet) >> 4]);
    jeton.push_back(kHexa[std::to_integer<unsigned>(octet) & 0xF]);
  }
  return jeton;
}

}  // namespace tandik
