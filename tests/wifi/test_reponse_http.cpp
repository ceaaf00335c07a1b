/*
 * Checks how responses become HTTP text: the status line and headers built by enTetesReponse, the
 * reason phrase for each status, and the key order and UTF-8 handling of jsonCompact.
 */
#include <gtest/gtest.h>

#include "wifi/http/reponse_http.h"

namespace {

TEST(ReponseHttp, LigneDEtatEtEnTetes) {
  const auto reponse = tandik::reponseErreur(409, "Conflit é");
  // Content-Length counts bytes: the body has 33 characters but is 34 bytes, because é takes two
  // bytes in UTF-8.
  EXPECT_EQ(tandik::enTetesReponse(reponse),
            "HTTP/1.1 409 Conflict\r\nContent-Type: application/json; charset=utf-8\r\n"
            "Content-Length: 34\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(reponse.corps.texte(), R"({"erreur":"Conflit é","ok":false})");
}

TEST(ReponseHttp, Raisons) {
  const std::vector<std::pair<int, std::string>> cas{{200, "OK"},
                                                     {204, "No Content"},
                                                     {400, "Bad Request"},
                                                     {401, "Unauthorized"},
                                                     {403, "Forbidden"},
                                                     {404, "Not Found"},
                                                     {405, "Method Not Allowed"},
                                                     {409, "Conflict"},
                                                     {429, "Too Many Requests"},
                                                     {500, "Internal Server Error"},
                                                     {418, "Internal Server Error"}};
  // An unlisted status such as 418 falls back to Internal Server Error.
  for (const auto& [statut, raison] : cas) EXPECT_EQ(tandik::raisonStatut(statut), raison);
}

TEST(ReponseHttp, JsonAClesTrieesEtUtf8InvalideRemplace) {
  // Keys sort byte by byte, so _ comes before a, and b comes before é because é's first UTF-8 byte
  // is above ASCII. The invalid byte 0xFF becomes the UTF-8 replacement character.
  EXPECT_EQ(tandik::jsonCompact({{"z", 1}, {"a", {{"é", 1}, {"b", 2}}}, {"_", "x\xFFy"}}),
            "{\"_\":\"x\xEF\xBF\xBDy\",\"a\":{\"b\":2,\"é\":1},\"z\":1}");
}

}  // namespace
