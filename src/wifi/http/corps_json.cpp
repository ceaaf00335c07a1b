#include "wifi/http/corps_json.h"

#include "wifi/limites_wifi.h"

namespace tandik {
namespace {

// Compté avant toute analyse, sans rien construire : trop profond, ou plus de valeurs que permis
// (chaque ouverture d'objet ou de liste et chaque virgule en annonce une).
bool depasseLesLimites(std::string_view texte) {
  std::size_t profondeur = 0;
  std::size_t valeurs = 0;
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
      if (++valeurs > kLimitesWifi.elementsJsonMax) return true;
    } else if (c == ',') {
      if (++valeurs > kLimitesWifi.elementsJsonMax) return true;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      --profondeur;
    }
  }
  return false;
}

}  // namespace

nlohmann::json lireCorpsJson(std::string_view corps) {
  if (depasseLesLimites(corps)) return nlohmann::json::object();
  auto valeur = nlohmann::json::parse(corps, nullptr, false);
  if (valeur.is_discarded()) return nlohmann::json::object();
  return valeur;
}

}  // namespace tandik
