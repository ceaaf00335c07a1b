/*
 * Checks tandik::decoder_base64 in three ways: against a table of inputs with their expected
 * bytes, against inputs it must reject with the exact message "Caractère base64 invalide", and
 * through a round trip from encoderBase64 with MIME line breaks added. The table sets out lenient
 * rules. Padding is optional, and everything from the first '=' on is ignored, even characters
 * that are not base64. A single leftover character yields no byte. ASCII space, tab, CR, LF and
 * form feed are skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base64_test.h"
#include "commandes/decoder_base64.h"
#include "pont/registre_commandes.h"

namespace {

struct CasDecodage {
  std::string texte;
  std::vector<unsigned char> attendu;
};

class DecoderBase64 : public testing::TestWithParam<CasDecodage> {};

TEST_P(DecoderBase64, DecodeLesOctets) {
  EXPECT_EQ(tandik::decoder_base64(GetParam().texte), GetParam().attendu)
      << "entrée : " << GetParam().texte;
}

// Worked examples: "TWFu" is four symbols, 24 bits, which give the three bytes of "Man". "TWE" is
// three symbols, 18 bits, which give the 16 bits of "Ma" and drop the last two bits. "Q" alone is
// only 6 bits, less than one byte, so the result is empty.
INSTANTIATE_TEST_SUITE_P(
    Exemples, DecoderBase64,
    testing::Values(CasDecodage{"QQ", {65}}, CasDecodage{"QQ==", {65}},
                    CasDecodage{"QQ==junk", {65}}, CasDecodage{"QQ=$%&", {65}},
                    CasDecodage{"Q", {}}, CasDecodage{"", {}}, CasDecodage{"=QUJD", {}},
                    CasDecodage{"TWFu", octetsDe("Man")}, CasDecodage{"TWE=", octetsDe("Ma")},
                    CasDecodage{"TWE", octetsDe("Ma")},
                    CasDecodage{" T W\tF\nu\r\f", octetsDe("Man")},
                    CasDecodage{"+/+/", {0xFB, 0xFF, 0xBF}}, CasDecodage{"AAAA", {0, 0, 0}}));

class DecoderBase64Invalide : public testing::TestWithParam<std::string> {};

TEST_P(DecoderBase64Invalide, RefuseLeCaractere) {
  try {
    // FAIL() is reached only if the call returns normally. An exception of another type is not
    // caught here, so gtest reports it as a failure.
    tandik::decoder_base64(GetParam());
    FAIL() << "accepté : " << GetParam();
  } catch (const tandik::ErreurCommande& erreur) {
    EXPECT_STREQ(erreur.what(), "Caractère base64 invalide");
  }
}

// Alphabet « URL » (- et _), tabulation verticale hors des blancs admis, octets non ASCII.
INSTANTIATE_TEST_SUITE_P(Exemples, DecoderBase64Invalide,
                         testing::Values("QQ$=", "QQ-_", "QUJD\v", "Q\xc3\xa9", "QUJD.",
                                         std::string("QU\0JD", 5)));

// Les retours à la ligne tous les 76 caractères (MIME) ne changent rien au contenu décodé.
TEST(DecoderBase64Lignes, IgnoreLesRetoursALaLigne) {
  std::vector<unsigned char> octets;
  // Three passes over 0..255 give 768 bytes, so every byte value appears. The 1024-character
  // encoding then spans several 76-character lines.
  for (int tour = 0; tour < 3; ++tour)
    for (int valeur = 0; valeur < 256; ++valeur)
      octets.push_back(static_cast<unsigned char>(valeur));
  const std::string continu = encoderBase64(octets);
  // Both LF and CRLF are tried. Every chunk gets an ending, including the last, shorter one, so
  // the text also ends with a line break.
  for (const std::string fin : {"\n", "\r\n"}) {
    std::string decoupe;
    for (std::size_t i = 0; i < continu.size(); i += 76) decoupe += continu.substr(i, 76) + fin;
    EXPECT_EQ(tandik::decoder_base64(decoupe), octets);
  }
  // The unbroken text must give the same bytes, so the broken variants are compared against a
  // plain baseline.
  EXPECT_EQ(tandik::decoder_base64(continu), octets);
}

}  // namespace
