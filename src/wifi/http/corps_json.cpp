#include "wifi/http/corps_json.h"

#include "wifi/limites_wifi.h"

namespace tandik {
namespace {

bool tropProfond(std::string_view texte) {
  std::size_t profondeur = 0;
  bool dansTexte = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (dansTexte) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        dansTexte = false;
    } else if (c == '"') {
      dansTexte = true;
    } else if (c == '[' || c == '{') {
      if (++profondeur > kLimitesWifi.profondeurJsonMax) return true;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      --profondeur;
    }
  }
  return false;
}

}  // namespace

nlohmann::json lireCorpsJson(std::string_view corps) {
  if (tropProfond(corps)) return nlohmann::json::object();
  auto valeur = nlohmann::json::parse(corps, nullptr, false);
  if (valeur.is_discarded()) return nlohmann::json::object();
  return valeur;
}

}  // namespace tandik
