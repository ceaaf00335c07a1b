/*
 * Tests the two address helpers used for LAN discovery: which IPv4 addresses may be announced to
 * other devices, and finding the local address routed toward a given host.
 */
#include <gtest/gtest.h>

#include <vector>

#include "wifi/http/decouverte_adresse.h"

namespace {

using tandik::AdresseIpv4;

TEST(DecouverteAdresse, AdressesAnnoncables) {
  const std::vector<std::pair<AdresseIpv4, bool>> cas{
      {{192, 168, 1, 23}, true}, {{10, 0, 0, 5}, true},    {{172, 16, 3, 4}, true},
      {{0, 0, 0, 0}, false},     {{127, 0, 0, 1}, false},  {{127, 8, 9, 10}, false},
      {{169, 254, 7, 7}, false}, {{169, 253, 7, 7}, true}, {{41, 202, 0, 9}, true},
  };
  for (const auto& [adresse, acceptable] : cas)
    EXPECT_EQ(tandik::adresseLanAcceptable(adresse), acceptable) << tandik::texteAdresse(adresse);
}

TEST(DecouverteAdresse, SondeSurLaBoucleLocale) {
  // Une prise UDP « connectée » ne fait que choisir la route : rien n'est envoyé.
  const auto adresse = tandik::adresseLocaleVers("127.0.0.1", 80);
  ASSERT_TRUE(adresse.has_value());
  EXPECT_EQ(tandik::texteAdresse(*adresse), "127.0.0.1");
  EXPECT_FALSE(tandik::adresseLanAcceptable(*adresse));
  EXPECT_FALSE(tandik::adresseLocaleVers("pas une adresse", 80).has_value());
}

}  // namespace
