/*
 * Tests the Wi-Fi text helpers: UTF-8 repair, truncation by characters, Latin lowercasing, and
 * equality by length and bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wifi/texte_wifi.h"

namespace {

TEST(TexteWifi, Utf8InvalideRemplaceParSousPartieMaximale) {
  struct Cas {
    std::string entree;
    std::string sortie;
  };
  const std::string r = "\xEF\xBF\xBD";
  // Each invalid maximal subpart becomes one U+FFFD. The truncated E2 82 gives one, the surrogate
  // ED A0 80 gives three, the overlong C0 AF gives two, and F4 90 80 80, which lies above
  // U+10FFFF, gives four.
  const std::vector<Cas> cas{
      {"été", "été"},
      {"a\x80z", "a" + r + "z"},
      {"\xE2\x82", r},
      {"\xE2\x82z", r + "z"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"\xED\xA0\x80", r + r + r},
      {"\xC0\xAF", r + r},
      {"\xF4\x90\x80\x80", r + r + r + r},
  };
  for (const auto& c : cas) EXPECT_EQ(tandik::reparerUtf8(c.entree), c.sortie) << c.entree;
}

TEST(TexteWifi, PremiersCaracteresCompteLesCaracteresPasLesOctets) {
  // "ééé" is six bytes, and the limit of 2 keeps two characters, which is four bytes.
  EXPECT_EQ(tandik::premiersCaracteres("ééé", 2), "éé");
  EXPECT_EQ(tandik::premiersCaracteres("ab", 80), "ab");
  EXPECT_EQ(tandik::premiersCaracteres(std::string(100, 'x'), 80), std::string(80, 'x'));
}

TEST(TexteWifi, MinusculesLatines) {
  EXPECT_EQ(tandik::minuscules("Caisse01"), "caisse01");
  EXPECT_EQ(tandik::minuscules("ÉLODIE Œ Ÿ"), "élodie œ ÿ");
  // "×" sits among the Latin-1 capitals but has no lowercase form, so it is left unchanged.
  EXPECT_EQ(tandik::minuscules("×"), "×");
}

TEST(TexteWifi, EgaliteSurLaLongueurEtChaqueOctet) {
  EXPECT_TRUE(tandik::egauxTempsConstant("abc", "abc"));
  EXPECT_FALSE(tandik::egauxTempsConstant("abc", "abd"));
  // Strings of different length are unequal even when one is a prefix of the other.
  EXPECT_FALSE(tandik::egauxTempsConstant("abc", "abcd"));
  EXPECT_TRUE(tandik::egauxTempsConstant("", ""));
}

}  // namespace
