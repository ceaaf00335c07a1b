/*
 * Checks assainir_nom against a table of inputs, each paired with a default and the expected
 * result. The cases cover path separators, "..", outer spaces and dots, control characters,
 * reserved punctuation, multibyte and invalid UTF-8, and the inputs that fall back to the default.
 */
#include <gtest/gtest.h>

#include <string>

#include "commandes/assainir_nom.h"

namespace {

// texte is the raw name, defaut is what is returned when no usable name remains, and attendu is
// the exact expected result.
struct CasNom {
  std::string texte;
  std::string defaut;
  std::string attendu;
};

class AssainirNom : public testing::TestWithParam<CasNom> {};

// On failure, the raw input is printed, since it may hold invalid bytes.
TEST_P(AssainirNom, DonneUnNomSurOuLeDefaut) {
  const CasNom& cas = GetParam();
  EXPECT_EQ(tandik::assainir_nom(cas.texte, cas.defaut), cas.attendu) << "entrée : " << cas.texte;
}

// Each UTF-8 character outside the accepted set becomes one '_': "日本" gives two, the emoji one.
// Each byte of invalid UTF-8 also becomes one '_', so "\xc3\x28" gives "__". Tabs, newlines, ':'
// and '\\' are replaced too, and names with nothing usable left fall back to the default.
INSTANTIATE_TEST_SUITE_P(
    Exemples, AssainirNom,
    testing::Values(CasNom{"TANDIK Rodarev OD Aze", "DEF", "TANDIK Rodarev OD Aze"},
                    CasNom{"Dossier/été", "DEF", "Dossier__t_"}, CasNom{"..\\x", "DEF", "_x"},
                    CasNom{"a..b", "DEF", "DEF"},
                    CasNom{"../../x.pdf", "document-tandik.pdf", "document-tandik.pdf"},
                    CasNom{"   ", "document-tandik.pdf", "document-tandik.pdf"},
                    CasNom{"", "TANDIK", "TANDIK"}, CasNom{"../..", "TANDIK", "_"},
                    CasNom{"a.b-c_d 9", "DEF", "a.b-c_d 9"},
                    CasNom{"  rapport.pdf  ", "DEF", "rapport.pdf"},
                    CasNom{"...cache...", "DEF", "cache"}, CasNom{"...", "DEF", "DEF"},
                    CasNom{". x .", "DEF", " x "}, CasNom{"\trapport\n", "DEF", "_rapport_"},
                    CasNom{"C:\\Windows", "DEF", "C__Windows"},
                    CasNom{"fiche:*?\"<>|.pdf", "DEF", "fiche_______.pdf"},
                    CasNom{"日本", "DEF", "__"}, CasNom{"x😀y", "DEF", "x_y"},
                    CasNom{"a\xff"
                           "b",
                           "DEF", "a_b"},
                    CasNom{"fin\xc3", "DEF", "fin_"}, CasNom{"\xc3\x28", "DEF", "__"}));

}  // namespace
