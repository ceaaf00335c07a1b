// Encodeur Base64 de référence, pour fabriquer les entrées des tests à partir d'octets connus.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Processes three bytes per pass as one 24-bit block and emits four 6-bit indices; a short final
// group is padded with '='. Example: the single byte 'A' (65) gives bloc 0x410000, so both indices
// are 16, and the output is "QQ==".
inline std::string encoderBase64(const std::vector<unsigned char>& octets) {
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string texte;
  for (std::size_t i = 0; i < octets.size(); i += 3) {
    const std::size_t reste = octets.size() - i;
    unsigned bloc = octets[i] << 16;
    if (reste > 1) bloc |= octets[i + 1] << 8;
    if (reste > 2) bloc |= octets[i + 2];
    texte += alphabet[(bloc >> 18) & 63];
    texte += alphabet[(bloc >> 12) & 63];
    texte += reste > 1 ? alphabet[(bloc >> 6) & 63] : '=';
    texte += reste > 2 ? alphabet[bloc & 63] : '=';
  }
  return texte;
}

// Copies the bytes of the text as they are, so UTF-8 input keeps its encoded bytes.
inline std::vector<unsigned char> octetsDe(std::string_view texte) {
  return {texte.begin(), texte.end()};
}
