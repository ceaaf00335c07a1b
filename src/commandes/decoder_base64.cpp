/*
 * Decodes Base64 using a table built at compile time that maps each byte to its 6-bit value, a
 * blank marker or an invalid marker. decoder_base64 then feeds 6-bit groups into a small buffer
 * and emits one byte whenever 8 bits are available.
 */
#include "commandes/decoder_base64.h"

#include <array>
#include <cstdint>

#include "pont/registre_commandes.h"

namespace tandik {
namespace {

// Both markers are negative, so they can never be confused with the digit values 0 to 63.
constexpr std::int8_t kBlanc = -2;
constexpr std::int8_t kInvalide = -1;

constexpr std::array<std::int8_t, 256> construireValeurs() {
  std::array<std::int8_t, 256> valeurs{};
  valeurs.fill(kInvalide);
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < alphabet.size(); ++i)
    valeurs[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  for (const char blanc : {' ', '\t', '\n', '\f', '\r'})
    valeurs[static_cast<unsigned char>(blanc)] = kBlanc;
  return valeurs;
}

constexpr std::array<std::int8_t, 256> kValeurs = construireValeurs();

}  // namespace

std::vector<unsigned char> decoder_base64(std::string_view texte) {
  std::vector<unsigned char> octets;
  // Quatre caractères donnent au plus trois octets : une seule allocation suffit.
  octets.reserve(texte.size() / 4 * 3 + texte.size() % 4 * 3 / 4);
  std::uint32_t tampon = 0;
  int bits = 0;
  for (const char caractere : texte) {
    if (caractere == '=') break;
    const std::int8_t valeur = kValeurs[static_cast<unsigned char>(caractere)];
    if (valeur == kBlanc) continue;
    if (valeur == kInvalide) throw ErreurCommande("Caractère base64 invalide");
    // Example with "TWE": T=19 and W=22 give 12 bits, so byte 0x4D is emitted and 4 bits are kept.
    // Adding E=4 gives 10 bits, so 0x61 is emitted. The result is "Ma", and the last 2 bits are
    // dropped.
    tampon = (tampon << 6) | static_cast<std::uint32_t>(valeur);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      octets.push_back(static_cast<unsigned char>(tampon >> bits));
      // Clearing the emitted bits keeps tampon below 2^14, so shifting it left never overflows.
      tampon &= (1u << bits) - 1;
    }
  }
  return octets;
}

}  // namespace tandik
