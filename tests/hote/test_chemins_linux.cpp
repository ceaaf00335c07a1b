/*
 * Tests how the data folder is resolved from the environment. dossierDonneesUtilisateur uses
 * XDG_DATA_HOME only when it is non-empty and absolute, and otherwise HOME/.local/share.
 * variableEnvironnement treats an empty value as absent. Each test changes variables through
 * EnvironnementTemporaire, which restores them when the test ends.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "environnement_test.h"
#include "plateforme/chemins.h"

namespace {

struct CasDonnees {
  std::map<std::string, std::string> variables;
  std::string attendu;
};

class DossierDonneesUtilisateur : public testing::TestWithParam<CasDonnees> {};

// Both variables are removed first, so the runner's own environment cannot leak into a case; only
// the variables listed in the case are then set.
TEST_P(DossierDonneesUtilisateur, SuitXdgPuisHome) {
  EnvironnementTemporaire environnement;
  environnement.retirer("XDG_DATA_HOME");
  environnement.retirer("HOME");
  for (const auto& [nom, valeur] : GetParam().variables) environnement.definir(nom, valeur);
  EXPECT_EQ(tandik::dossierDonneesUtilisateur(), std::filesystem::path(GetParam().attendu));
}

// An empty or relative XDG_DATA_HOME is ignored, and the HOME-based folder is used as for an
// absent one.
INSTANTIATE_TEST_SUITE_P(
    Environnements, DossierDonneesUtilisateur,
    testing::Values(CasDonnees{{{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, "/d"},
                    CasDonnees{{{"HOME", "/h"}}, "/h/.local/share"},
                    CasDonnees{{{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share"},
                    CasDonnees{{{"XDG_DATA_HOME", "relatif"}, {"HOME", "/h"}}, "/h/.local/share"}));

// An empty value and an unset variable both give nullopt, while a path containing a space is
// returned unchanged.
TEST(VariableEnvironnement, VideCommeAbsente) {
  EnvironnementTemporaire environnement;
  environnement.definir("TANDIK_ESSAI", "");
  EXPECT_FALSE(tandik::variableEnvironnement("TANDIK_ESSAI").has_value());
  environnement.retirer("TANDIK_ESSAI");
  EXPECT_FALSE(tandik::variableEnvironnement("TANDIK_ESSAI").has_value());
  environnement.definir("TANDIK_ESSAI", "/a b");
  EXPECT_EQ(tandik::variableEnvironnement("TANDIK_ESSAI"), std::filesystem::path("/a b"));
}

}  // namespace
