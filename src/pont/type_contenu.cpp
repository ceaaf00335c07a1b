/*
 * Maps a file name to an HTTP Content-Type by lowercasing it and testing a fixed list of
 * extensions as suffixes. Text types carry a UTF-8 charset, and a name with none of the listed
 * extensions gets application/octet-stream.
 */
#include "pont/type_contenu.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tandik {

std::string typeContenu(std::string_view nomFichier) {
  std::string nom(nomFichier);
  std::transform(nom.begin(), nom.end(), nom.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".json", "application/json; charset=utf-8"},
      {".woff2", "font/woff2"},
      {".ico", "image/x-icon"},
      {".wasm", "application/wasm"},
  }};
  // This is a suffix test on the lowercased name: "APP.MJS" becomes "app.mjs", fails ".js" because
  // its last three characters are "mjs", then matches ".mjs".
  for (const auto& [fin, type] : types)
    if (nom.size() >= fin.size() && nom.compare(nom.size() - fin.size(), fin.size(), fin) == 0)
      return std::string(type);
  return "application/octet-stream";
}

}  // namespace tandik
