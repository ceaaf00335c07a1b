/*
 * Checks two HTTP negotiation helpers against tables of header values: the compression
 * encodagePrefere picks from an Accept-Encoding list, and whether etiquetteCorrespond finds a tag
 * in an If-None-Match list.
 */
#include <gtest/gtest.h>

#include "wifi/http/negociation_http.h"

namespace {

using tandik::Encodage;

TEST(NegociationHttp, EncodagePrefere) {
  // Brotli wins over gzip when both are acceptable, and q=0 in any spelling removes a coding.
  // Names are trimmed and compared without case, and neither a wildcard nor a near name selects
  // anything.
  const std::vector<std::pair<std::string, Encodage>> cas{
      {"", Encodage::Aucun},
      {"gzip, deflate, br", Encodage::Brotli},
      {"gzip", Encodage::Gzip},
      {" GZip ;q=0.8 , identity", Encodage::Gzip},
      {"br;q=0, gzip", Encodage::Gzip},
      {"br; q=0.000, gzip;q=0", Encodage::Aucun},
      {"br;q=0.1", Encodage::Brotli},
      {"deflate, *", Encodage::Aucun},
      {"brotli, xgzip", Encodage::Aucun},
  };
  for (const auto& [entete, attendu] : cas)
    EXPECT_EQ(tandik::encodagePrefere(entete), attendu) << entete;
}

TEST(NegociationHttp, EtiquetteCorrespond) {
  const std::string etiquette = R"("12-00ff-br")";
  // A weak W/ prefix or a bare * matches, but the tag must keep both of its quotes.
  const std::vector<std::pair<std::string, bool>> cas{
      {R"("12-00ff-br")", true},
      {R"("a", "12-00ff-br")", true},
      {R"(W/"12-00ff-br")", true},
      {"*", true},
      {R"("12-00ff")", false},
      {"12-00ff-br", false},
      {"", false},
      {R"("12-00ff-br)", false},
  };
  for (const auto& [entete, attendu] : cas)
    EXPECT_EQ(tandik::etiquetteCorrespond(entete, etiquette), attendu) << entete;
}

}  // namespace
