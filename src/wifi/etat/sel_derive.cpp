/*
 * Derives a per-identifier salt from a 128-bit secret that is filled from system randomness once,
 * at construction. pour hashes the identifier twice with SipHash-2-4 under that secret, behind two
 * different prefixes, and prints both results as hex. Repeated calls with the same identifier
 * therefore give the same text for the life of the object.
 */
#include "wifi/etat/sel_derive.h"

#include <bit>
#include <cstddef>
#include <cstdio>
#include <span>

#include "plateforme/alea_systeme.h"

namespace tandik {
namespace {

struct EtatSip {
  std::uint64_t v0, v1, v2, v3;

  // One mixing round of add, rotate and xor steps over the four state words.
  void tour() {
    v0 += v1;
    v1 = std::rotl(v1, 13) ^ v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16) ^ v2;
    v0 += v3;
    v3 = std::rotl(v3, 21) ^ v0;
    v2 += v1;
    v1 = std::rotl(v1, 17) ^ v2;
    v2 = std::rotl(v2, 32);
  }

  void absorber(std::uint64_t mot) {
    v3 ^= mot;
    tour();
    tour();
    v0 ^= mot;
  }
};

// SipHash-2-4 des octets, mots lus en petit-boutiste.
std::uint64_t sipHash24(const std::array<std::uint64_t, 2>& cle, std::string_view octets) {
  EtatSip etat{cle[0] ^ 0x736f6d6570736575ULL, cle[1] ^ 0x646f72616e646f6dULL,
               cle[0] ^ 0x6c7967656e657261ULL, cle[1] ^ 0x7465646279746573ULL};
  std::uint64_t mot = 0;
  for (std::size_t i = 0; i < octets.size(); ++i) {
    // Byte i lands at bit 8*(i%8). For a 10-byte input, bytes 0–7 fill one whole word, and bytes
    // 8–9 stay in the low bytes of mot for the final block.
    mot |= std::uint64_t{static_cast<unsigned char>(octets[i])} << (8 * (i % 8));
    if (i % 8 == 7) {
      etat.absorber(mot);
      mot = 0;
    }
  }
  // The last block carries the leftover bytes plus the length modulo 256 in the top byte. It is
  // absorbed even when the length is a multiple of 8; for example, the 8-byte text "1:abcdef"
  // leaves mot at zero apart from 8 in bits 56–63.
  etat.absorber(mot | (std::uint64_t{octets.size() & 0xFF} << 56));
  etat.v2 ^= 0xFF;
  // Four finishing rounds after the xor on v2, added to the two rounds that absorber applies to
  // each word.
  for (int i = 0; i < 4; ++i) etat.tour();
  return etat.v0 ^ etat.v1 ^ etat.v2 ^ etat.v3;
}

}  // namespace

SelDerive::SelDerive() { remplirAleaSysteme(std::as_writable_bytes(std::span(secret_))); }

std::string SelDerive::pour(std::string_view identifiant) const {
  // Deux moitiés de 64 bits, chacune d'un domaine à part.
  const std::string texte(identifiant);
  // 32 hex digits plus the terminating NUL.
  char hexadecimal[33];
  std::snprintf(hexadecimal, sizeof hexadecimal, "%016llx%016llx",
                static_cast<unsigned long long>(sipHash24(secret_, "1:" + texte)),
                static_cast<unsigned long long>(sipHash24(secret_, "2:" + texte)));
  return hexadecimal;
}

}  // namespace tandik
