/*
 * Cleans text received from the network. sequenceUtf8 checks one UTF-8 sequence at a time and
 * drives both repair functions; decoderUrl relies on the in-place repair. The remaining helpers
 * truncate by character count, trim ASCII blanks, lowercase Latin letters of one or two bytes, and
 * compare strings without stopping at the first difference.
 */
#include "wifi/texte_wifi.h"

#include <cstdint>

namespace tandik {
namespace {

// This sequence is written in place of each invalid run.
constexpr std::string_view kRemplacement = "\xEF\xBF\xBD";

// A continuation byte has the bit pattern 10xxxxxx.
bool estSuite(unsigned char c) { return (c & 0xC0) == 0x80; }

// Longueur de la séquence valide qui commence en `i`, ou le nombre d'octets de sa plus longue
// sous-partie valide (au moins 1) précédé d'un signe moins quand elle est invalide.
int sequenceUtf8(std::string_view t, std::size_t i) {
  const auto c = static_cast<unsigned char>(t[i]);
  if (c < 0x80) return 1;
  int longueur = 0;
  unsigned char min2 = 0x80, max2 = 0xBF;
  // Lead bytes 0xC0, 0xC1 and 0xF5 and above, or a stray continuation byte, fall through to -1.
  if (c >= 0xC2 && c <= 0xDF) {
    longueur = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    longueur = 3;
    // Narrower second-byte bounds reject overlong forms after E0 and F0, surrogates after ED, and
    // code points past U+10FFFF after F4.
    if (c == 0xE0) min2 = 0xA0;
    if (c == 0xED) max2 = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    longueur = 4;
    if (c == 0xF0) min2 = 0x90;
    if (c == 0xF4) max2 = 0x8F;
  } else {
    return -1;
  }
  int lus = 1;
  for (; lus < longueur; ++lus) {
    // A sequence cut off by the end of the text counts as invalid over the bytes already checked.
    // For example, E2 82 at the end returns -2, so both bytes become one replacement.
    if (i + lus >= t.size()) return -lus;
    const auto suite = static_cast<unsigned char>(t[i + lus]);
    const bool permis = lus == 1 ? (suite >= min2 && suite <= max2) : estSuite(suite);
    // An E0 80 pair returns -1. Only E0 is replaced, and 80 is then rejected on its own as a lead
    // byte, giving a second replacement.
    if (!permis) return -lus;
  }
  return longueur;
}

int valeurHexa(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool estBlanc(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Only one- or two-byte encodings are produced. The callers only pass code points below 0x800.
void ajouterPointCode(std::string& sortie, std::uint32_t code) {
  if (code < 0x80) {
    sortie.push_back(static_cast<char>(code));
  } else {
    sortie.push_back(static_cast<char>(0xC0 | (code >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Minuscule d'un point de code de deux octets au plus ; inchangé hors des alphabets latins.
std::uint32_t minusculeLatine(std::uint32_t code) {
  if (code >= 'A' && code <= 'Z') return code + 32;
  // For example, 0xC9 becomes 0xE9. 0xD7 is left as it is.
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 32;
  // In Latin Extended-A, capitals sit on even code points in these ranges and on odd ones in
  // 0x139–0x148 and 0x179–0x17E. Each lowercase letter is the next code point, except 0x178, which
  // maps to 0xFF.
  if (code >= 0x100 && code <= 0x137 && code % 2 == 0) return code + 1;
  if (code >= 0x139 && code <= 0x148 && code % 2 == 1) return code + 1;
  if (code >= 0x14A && code <= 0x177 && code % 2 == 0) return code + 1;
  if (code == 0x178) return 0xFF;
  if (code >= 0x179 && code <= 0x17E && code % 2 == 1) return code + 1;
  return code;
}

}  // namespace

std::string reparerUtf8(std::string_view octets) {
  std::string sortie;
  sortie.reserve(octets.size());
  for (std::size_t i = 0; i < octets.size();) {
    const int n = sequenceUtf8(octets, i);
    if (n > 0) {
      sortie.append(octets.substr(i, static_cast<std::size_t>(n)));
      i += static_cast<std::size_t>(n);
    } else {
      sortie.append(kRemplacement);
      // A negative length is always at least 1 in magnitude, so the loop always advances.
      i += static_cast<std::size_t>(-n);
    }
  }
  return sortie;
}

void reparerUtf8EnPlace(std::string& texte) {
  for (std::size_t i = 0; i < texte.size();) {
    const int n = sequenceUtf8(texte, i);
    if (n <= 0) {
      // The first invalid sequence triggers a full repaired copy from the start. Text that is
      // already valid is never copied.
      texte = reparerUtf8(texte);
      return;
    }
    i += static_cast<std::size_t>(n);
  }
}

std::string premiersCaracteres(std::string_view texte, std::size_t maximum) {
  std::size_t fin = 0;
  // Each character is counted as one byte plus the continuation bytes after it. For "é" (C3 A9)
  // with a maximum of 1, fin ends at 2.
  for (std::size_t compte = 0; fin < texte.size() && compte < maximum; ++compte) {
    ++fin;
    while (fin < texte.size() && estSuite(static_cast<unsigned char>(texte[fin]))) ++fin;
  }
  return std::string(texte.substr(0, fin));
}

std::string decoderUrl(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '+') {
      octets.push_back(' ');
    } else if (texte[i] == '%' && i + 2 < texte.size() && valeurHexa(texte[i + 1]) >= 0 &&
               valeurHexa(texte[i + 2]) >= 0) {
      // For example, "%41" gives the byte 0x41, and i skips the two digits.
      octets.push_back(static_cast<char>(valeurHexa(texte[i + 1]) * 16 + valeurHexa(texte[i + 2])));
      i += 2;
    } else {
      octets.push_back(texte[i]);
    }
  }
  // Decoded bytes may not form valid UTF-8, so they are repaired here.
  reparerUtf8EnPlace(octets);
  return octets;
}

std::string_view rogner(std::string_view texte) {
  while (!texte.empty() && estBlanc(texte.front())) texte.remove_prefix(1);
  while (!texte.empty() && estBlanc(texte.back())) texte.remove_suffix(1);
  return texte;
}

std::string minuscules(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if (c < 0x80) {
      ajouterPointCode(sortie, minusculeLatine(c));
    } else if (c >= 0xC2 && c <= 0xDF && i + 1 < texte.size() &&
               estSuite(static_cast<unsigned char>(texte[i + 1]))) {
      const std::uint32_t code =
          ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(texte[i + 1]) & 0x3Fu);
      ajouterPointCode(sortie, minusculeLatine(code));
      ++i;
    } else {
      // Longer sequences and invalid bytes are copied byte by byte, unchanged.
      sortie.push_back(static_cast<char>(c));
    }
  }
  return sortie;
}

bool egauxTempsConstant(std::string_view a, std::string_view b) {
  // Only the length check stops early. The contents are always compared in full.
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  // The OR of all byte XORs is non-zero as soon as any byte differs.
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace tandik
