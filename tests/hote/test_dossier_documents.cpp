/*
 * Checks that tandik::dossier_documents picks the documents folder from environment variables in a
 * fixed priority order, including a user-dirs.dirs file under XDG_CONFIG_HOME or HOME/.config.
 * Each case removes the six variables of kVariables and sets only its own through
 * EnvironnementTemporaire. It may write a file under a fresh temporary folder, then compares the
 * returned path. The marker {tmp} in values and expected paths is replaced by that folder's path,
 * so cases can point at real files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "commandes/dossier_documents.h"
#include "dossier_temporaire_test.h"
#include "environnement_test.h"

namespace {

// Variables qui décident du dossier ; toutes sont retirées avant chaque cas.
const char* const kVariables[] = {"USERPROFILE",       "LOCALAPPDATA",    "HOME",
                                  "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME", "TMPDIR"};

// nom is also the gtest parameter name given by the lambda at the end of the instantiation, so it
// must be unique and made only of letters, digits and underscores.
struct CasDossier {
  std::string nom;
  std::map<std::string, std::string> variables;  // « {tmp} » : un dossier temporaire du test
  std::string fichierUserDirs;                   // relatif à {tmp} ; vide : aucun fichier
  std::string contenuUserDirs;
  std::string attendu;
};

// Replaces each "{tmp}" (5 characters long) in texte by tmp. For example, "{tmp}/config" with tmp
// "/r" becomes "/r/config".
std::string remplacerTmp(std::string texte, const std::string& tmp) {
  for (auto position = texte.find("{tmp}"); position != std::string::npos;
       position = texte.find("{tmp}"))
    texte.replace(position, 5, tmp);
  return texte;
}

class DossierDocuments : public testing::TestWithParam<CasDossier> {};

TEST_P(DossierDocuments, SuitLOrdreDesVariables) {
  const CasDossier& cas = GetParam();
  const DossierTemporaire tmp;
  const std::string racine = tmp.chemin().string();
  if (!cas.fichierUserDirs.empty()) {
    const auto fichier = tmp.chemin() / cas.fichierUserDirs;
    // The parent folders, such as config or .config, must exist before std::ofstream can create
    // the file.
    std::filesystem::create_directories(fichier.parent_path());
    std::ofstream(fichier) << cas.contenuUserDirs;
  }
  EnvironnementTemporaire environnement;
  // Every variable is removed first, so the values on the machine running the tests cannot change
  // the result.
  for (const char* variable : kVariables) environnement.retirer(variable);
  for (const auto& [nom, valeur] : cas.variables)
    environnement.definir(nom, remplacerTmp(valeur, racine));

  EXPECT_EQ(tandik::dossier_documents(), std::filesystem::path(remplacerTmp(cas.attendu, racine)));
}

// The cases imply this order. A non-empty USERPROFILE gives USERPROFILE/Documents. Next comes an
// absolute XDG_DOCUMENTS_DIR, used as is. Next comes an uncommented XDG_DOCUMENTS_DIR line of
// user-dirs.dirs, with $HOME expanded and \" unescaped. Next comes HOME/Documents, then
// LOCALAPPDATA as is, then TMPDIR, and finally /tmp. Empty and relative values are skipped.
INSTANTIATE_TEST_SUITE_P(
    Environnements, DossierDocuments,
    testing::Values(
        CasDossier{"USERPROFILE_prioritaire",
                   {{"USERPROFILE", "/u"},
                    {"LOCALAPPDATA", "/l"},
                    {"HOME", "/h"},
                    {"XDG_DOCUMENTS_DIR", "/x"},
                    {"TMPDIR", "/t"}},
                   "",
                   "",
                   "/u/Documents"},
        CasDossier{"USERPROFILE_vide_ignore",
                   {{"USERPROFILE", ""}, {"XDG_DOCUMENTS_DIR", "/x"}, {"LOCALAPPDATA", "/l"}},
                   "",
                   "",
                   "/x"},
        CasDossier{"XDG_DOCUMENTS_DIR_avant_LOCALAPPDATA",
                   {{"XDG_DOCUMENTS_DIR", "/x"}, {"HOME", "/h"}, {"LOCALAPPDATA", "/l"}},
                   "",
                   "",
                   "/x"},
        CasDossier{"XDG_DOCUMENTS_DIR_relatif_ignore",
                   {{"XDG_DOCUMENTS_DIR", "docs"}, {"HOME", "/h"}},
                   "",
                   "",
                   "/h/Documents"},
        CasDossier{"user_dirs_relatif_a_HOME",
                   {{"XDG_CONFIG_HOME", "{tmp}/config"}, {"HOME", "/h"}, {"LOCALAPPDATA", "/l"}},
                   "config/user-dirs.dirs",
                   "# xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                   "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n",
                   "/h/Mes documents"},
        CasDossier{"user_dirs_absolu_sous_HOME_config",
                   {{"HOME", "{tmp}"}},
                   ".config/user-dirs.dirs",
                   "  XDG_DOCUMENTS_DIR=\"/srv/docs \\\"partages\\\"\"\n",
                   "/srv/docs \"partages\""},
        CasDossier{"user_dirs_sans_documents",
                   {{"HOME", "{tmp}"}},
                   ".config/user-dirs.dirs",
                   "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n#XDG_DOCUMENTS_DIR=\"/non\"\n",
                   "{tmp}/Documents"},
        CasDossier{"HOME_seul", {{"HOME", "/h"}, {"TMPDIR", "/t"}}, "", "", "/h/Documents"},
        CasDossier{
            "LOCALAPPDATA_sans_HOME", {{"LOCALAPPDATA", "/l"}, {"TMPDIR", "/t"}}, "", "", "/l"},
        CasDossier{"TMPDIR_a_defaut", {{"TMPDIR", "/t"}}, "", "", "/t"},
        CasDossier{"rien_de_defini", {}, "", "", "/tmp"}),
    [](const testing::TestParamInfo<CasDossier>& info) { return info.param.nom; });

}  // namespace
