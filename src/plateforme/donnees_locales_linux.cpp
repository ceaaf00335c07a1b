/*
 * Returns the LOCALAPPDATA variable when set, otherwise the desktop user's data folder.
 */
#include "plateforme/chemins.h"
#include "plateforme/donnees_locales.h"

namespace tandik {

std::optional<std::filesystem::path> dossierDonneesLocales() {
  if (auto locales = variableEnvironnement("LOCALAPPDATA")) return locales;
  return dossierDonneesUtilisateur();
}

}  // namespace tandik
