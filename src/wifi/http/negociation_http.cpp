/*
 * Reads comma-separated header lists. pourChaqueElement splits and trims them. encodageAccepte
 * matches a coding name without regard to case and checks its weight with poidsNul.
 * encodagePrefere tries Brotli before gzip. etiquetteCorrespond compares entity tags after
 * dropping the weak prefix.
 */
#include "wifi/http/negociation_http.h"

#include <cctype>

#include "wifi/texte_wifi.h"

namespace tandik {
namespace {

bool egauxSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Appelle `action` sur chaque élément non vide d'une liste séparée par des virgules.
template <typename Action>
void pourChaqueElement(std::string_view liste, Action action) {
  while (!liste.empty()) {
    // When there is no comma, substr(0, npos) is the whole rest of the list, and the loop stops
    // after handling it.
    const std::size_t virgule = liste.find(',');
    const std::string_view element = rogner(liste.substr(0, virgule));
    if (!element.empty()) action(element);
    if (virgule == std::string_view::npos) break;
    liste.remove_prefix(virgule + 1);
  }
}

// Un poids « q=0 » (0, 0.0, 0.00…) retire le codage ; tout autre poids l'accepte.
bool poidsNul(std::string_view parametres) {
  while (!parametres.empty()) {
    const std::size_t pointVirgule = parametres.find(';');
    const std::string_view parametre = rogner(parametres.substr(0, pointVirgule));
    if (parametre.size() >= 2 && (parametre[0] == 'q' || parametre[0] == 'Q') &&
        parametre[1] == '=') {
      const std::string_view valeur = rogner(parametre.substr(2));
      // Any non-empty value made only of '0' and '.' counts as zero: "0.000" gives true, while
      // "0.5" and an empty "q=" give false.
      return !valeur.empty() && valeur.find_first_not_of("0.") == std::string_view::npos;
    }
    if (pointVirgule == std::string_view::npos) break;
    parametres.remove_prefix(pointVirgule + 1);
  }
  return false;
}

}  // namespace

bool encodageAccepte(std::string_view acceptEncoding, Encodage encodage) {
  bool accepte = false;
  pourChaqueElement(acceptEncoding, [&](std::string_view element) {
    const std::size_t pointVirgule = element.find(';');
    // Each matching element overwrites the result, so the last mention decides: "gzip, gzip;q=0"
    // refuses gzip.
    if (egauxSansCasse(rogner(element.substr(0, pointVirgule)), nomEncodage(encodage)))
      accepte =
          pointVirgule == std::string_view::npos || !poidsNul(element.substr(pointVirgule + 1));
  });
  return accepte && encodage != Encodage::Aucun;
}

Encodage encodagePrefere(std::string_view acceptEncoding) {
  // The order decides the preference whatever the weights are. "gzip;q=1, br;q=0.1" still gives
  // Brotli.
  for (const Encodage encodage : {Encodage::Brotli, Encodage::Gzip})
    if (encodageAccepte(acceptEncoding, encodage)) return encodage;
  return Encodage::Aucun;
}

std::string_view nomEncodage(Encodage encodage) {
  switch (encodage) {
    case Encodage::Gzip:
      return "gzip";
    case Encodage::Brotli:
      return "br";
    case Encodage::Aucun:
      break;
  }
  return "";
}

bool etiquetteCorrespond(std::string_view ifNoneMatch, std::string_view etiquette) {
  bool trouvee = false;
  pourChaqueElement(ifNoneMatch, [&](std::string_view element) {
    // Only the header element loses "W/", so W/"x" matches the tag "x" given with its quotes.
    if (element.starts_with("W/")) element.remove_prefix(2);
    if (element == "*" || element == etiquette) trouvee = true;
  });
  return trouvee;
}

}  // namespace tandik
