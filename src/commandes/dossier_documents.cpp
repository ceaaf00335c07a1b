/*
 * Picks the base folder from the first source that is set. The desktop Documents step is compiled
 * only under Linux, and the temporary folder is the fallback when nothing else is set.
 */
#include "commandes/dossier_documents.h"

#include "plateforme/chemins.h"

namespace tandik {

std::filesystem::path dossier_documents() {
  if (const auto profil = variableEnvironnement("USERPROFILE")) return *profil / "Documents";
#ifdef __linux__
  if (const auto documents = dossierDocumentsUtilisateur()) return *documents;
#endif
  if (const auto local = variableEnvironnement("LOCALAPPDATA")) return *local;
  return dossierTemporaire();
}

}  // namespace tandik
