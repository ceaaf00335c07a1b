/*
 * Tests LecteurRequete, an incremental HTTP request reader. ajouter feeds bytes in any split and
 * returns the stage reached, terminer marks the end of the connection, and requete exposes the
 * parsed method, path, query, headers and body. Other tests cover the 64 KiB header limit,
 * Content-Length parsing through longueurContenu, skipping a body with ignorerCorps, and bytes of
 * a following request via prendreReste. Keep-alive rules, path decoding, the bearer token and
 * UTF-8 repair are covered too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "wifi/http/lecteur_requete.h"

namespace {

using tandik::LecteurRequete;
using Etape = LecteurRequete::Etape;

// Envoie le texte par morceaux de `taille` octets ; rend l'étape finale après fin de connexion.
Etape lireParMorceaux(LecteurRequete& lecteur, const std::string& texte, std::size_t taille) {
  // Feeding stops once the request is complete or rejected; terminer then reports the final stage.
  for (std::size_t i = 0;
       i < texte.size() && lecteur.etape() != Etape::Complete && lecteur.etape() != Etape::Rejetee;
       i += taille)
    lecteur.ajouter(std::string_view(texte).substr(i, taille));
  return lecteur.terminer();
}

TEST(LecteurRequete, RequeteDecoupeeEnNombreuxSegments) {
  const std::string texte =
      "post /api/wifi/login HTTP/1.1\r\nHost: x\r\nContent-Length: 27\r\n\r\n"
      "{\"identifiant\":\"awa\",\"a\":1}";
  // Sizes from one byte to more than the whole request put chunk boundaries inside the request
  // line, the headers and the body alike.
  for (const std::size_t taille : {1, 2, 3, 7, 4096}) {
    LecteurRequete lecteur;
    ASSERT_EQ(lireParMorceaux(lecteur, texte, taille), Etape::Complete) << taille;
    EXPECT_EQ(lecteur.requete().methode, "POST");
    EXPECT_EQ(lecteur.requete().chemin, "/api/wifi/login");
    EXPECT_EQ(lecteur.requete().corps, "{\"identifiant\":\"awa\",\"a\":1}");
  }
}

TEST(LecteurRequete, CorpsArrivantApresLesEnTetes) {
  LecteurRequete lecteur;
  // Headers alone leave the stage at Corps; it becomes Complete only when the fifth announced byte
  // arrives.
  EXPECT_EQ(lecteur.ajouter("POST /x HTTP/1.1\r\nContent-Length: 5\r\n\r\n"), Etape::Corps);
  EXPECT_EQ(lecteur.ajouter("ab"), Etape::Corps);
  EXPECT_EQ(lecteur.ajouter("cde"), Etape::Complete);
  EXPECT_EQ(lecteur.requete().corps, "abcde");
}

TEST(LecteurRequete, EnTetesSansLigneVideAuDelaDe64KioRejetes) {
  LecteurRequete lecteur;
  lecteur.ajouter("GET / HTTP/1.1\r\n");
  // Each line is 15 + 83 + 2 = 100 bytes, so after the 16-byte request line the total passes 65536
  // at the 656th line (65616 bytes), well before the 70000 the loop allows.
  const std::string ligne = "X-Remplissage: " + std::string(83, 'a') + "\r\n";
  std::size_t envoyes = 16;
  while (envoyes < 70000 && lecteur.etape() == Etape::EnTetes) {
    lecteur.ajouter(ligne);
    envoyes += ligne.size();
  }
  EXPECT_EQ(lecteur.etape(), Etape::Rejetee);
  EXPECT_LE(envoyes, 70000u);
}

TEST(LecteurRequete, ConnexionCloseAvantLaFinDesEnTetes) {
  LecteurRequete lecteur;
  lecteur.ajouter("GET / HTTP/1.1\r\nHost: x\r\n");
  // Closing while the headers are still open rejects the request.
  EXPECT_EQ(lecteur.terminer(), Etape::Rejetee);
}

TEST(LecteurRequete, LigneDeRequeteIncomplete) {
  // A request line with no target, an empty one, or one made of blanks is rejected at once.
  for (const char* texte : {"GET\r\n\r\n", "\r\n\r\n", "   \r\nHost: x\r\n\r\n"}) {
    LecteurRequete lecteur;
    EXPECT_EQ(lecteur.ajouter(texte), Etape::Rejetee) << texte;
  }
}

TEST(LecteurRequete, LongueurDeContenuAnnoncee) {
  struct Cas {
    std::string enTete;
    std::string envoye;
    std::string corps;
    bool invalide;
  };
  // An invalid length still completes the request, with an empty body and longueurInvalide set. A
  // leading plus is accepted, bytes past the announced length stay out of the body, and an
  // overflowing length is not flagged invalid.
  const std::vector<Cas> cas{
      {"10", std::string("0123456789ABCDEFGHIJ"), "0123456789", false},
      {"-5", "abcde", "", true},
      {"abc", "abcde", "", true},
      {"+7", "abcdefghij", "abcdefg", false},
      {"7x", "abcdefghij", "", true},
      {"99999999999999999999999", "abc", "", false},
      {"", "abc", "", true},
  };
  for (const auto& c : cas) {
    LecteurRequete lecteur;
    lecteur.ajouter("POST /x HTTP/1.1\r\nContent-Length: " + c.enTete + "\r\n\r\n" + c.envoye);
    EXPECT_EQ(lecteur.terminer(), Etape::Complete) << c.enTete;
    EXPECT_EQ(lecteur.requete().corps, c.corps) << c.enTete;
    EXPECT_EQ(lecteur.requete().longueurInvalide, c.invalide) << c.enTete;
  }
}

TEST(LecteurRequete, LongueurDeContenuLue) {
  EXPECT_EQ(tandik::longueurContenu("4194304"), 4194304u);
  EXPECT_EQ(tandik::longueurContenu("4194305"), 4194305u);
  EXPECT_EQ(tandik::longueurContenu("+12"), 12u);
  // A value too large for size_t saturates to SIZE_MAX, while a doubled sign or a leading space
  // gives nullopt.
  EXPECT_EQ(tandik::longueurContenu("99999999999999999999999"), SIZE_MAX);
  EXPECT_EQ(tandik::longueurContenu("++12"), std::nullopt);
  EXPECT_EQ(tandik::longueurContenu(" 12"), std::nullopt);
}

// Un corps que la requête n'utilise pas est lu jusqu'au bout sans être gardé.
TEST(LecteurRequete, CorpsIgnoreLuSansEtreGarde) {
  LecteurRequete lecteur;
  EXPECT_EQ(lecteur.ajouter("GET / HTTP/1.1\r\nContent-Length: 10\r\n\r\n0123"), Etape::Corps);
  // Four of the ten body bytes have arrived; after ignorerCorps the remaining six are consumed
  // without being stored, and the three bytes past them are kept.
  lecteur.ignorerCorps();
  EXPECT_EQ(lecteur.ajouter("4567"), Etape::Corps);
  EXPECT_EQ(lecteur.ajouter("89GET"), Etape::Complete);
  EXPECT_EQ(lecteur.requete().corps, "");
  // Les octets qui suivent le corps commencent la requête suivante.
  EXPECT_EQ(lecteur.prendreReste(), "GET");
}

// Requêtes envoyées à la suite sans attendre de réponse : ce qui suit la fin de la première
// (après son corps, gardé ou ignoré) est rendu tel quel, dans un même morceau ou non.
TEST(LecteurRequete, RequeteSuivanteRendueApresLaPremiere) {
  const std::string suivante = "GET /b HTTP/1.1\r\n\r\n";
  const std::string avecCorps = "POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc" + suivante;
  const std::string sansCorps = "GET /a HTTP/1.1\r\n\r\n" + suivante;
  for (const std::size_t taille : {1, 5, 4096}) {
    for (const auto& texte : {avecCorps, sansCorps}) {
      LecteurRequete lecteur;
      for (std::size_t i = 0; i < texte.size(); i += taille)
        lecteur.ajouter(std::string_view(texte).substr(i, taille));
      ASSERT_EQ(lecteur.etape(), Etape::Complete) << taille;
      EXPECT_EQ(lecteur.requete().chemin, "/a");
      // Octets déjà arrivés au-delà de la première requête, selon le découpage.
      const std::size_t fin = texte.size() - suivante.size();
      // recus rounds fin up to a chunk boundary. For avecCorps fin is 42, so with 5-byte chunks
      // the chunk ending at 45 completes the request and leaves "GET". With 1-byte chunks nothing
      // is left, and with 4096 all 19 bytes of the next request are.
      const std::size_t recus = std::min(texte.size(), ((fin - 1) / taille + 1) * taille);
      EXPECT_EQ(lecteur.prendreReste(), texte.substr(fin, recus - fin)) << taille;
    }
  }
  LecteurRequete ignore;
  ignore.ajouter("GET /a HTTP/1.1\r\nContent-Length: 3\r\n\r\na");
  ignore.ignorerCorps();
  // Once the body is skipped midway, everything after its last byte comes back intact.
  EXPECT_EQ(ignore.ajouter("bc" + suivante), Etape::Complete);
  EXPECT_EQ(ignore.prendreReste(), suivante);
}

TEST(LecteurRequete, ConnexionPersistanteSelonVersionEtEnTetes) {
  const struct {
    const char* requete;
    bool persistante;
  } cas[] = {
      {"GET / HTTP/1.1\r\n\r\n", true},
      {"GET / HTTP/1.1\r\nConnection: close\r\n\r\n", false},
      {"GET / HTTP/1.1\r\nConnection: keep-alive\r\nConnection: Close\r\n\r\n", false},
      {"GET / HTTP/1.1\r\nConnection: Upgrade, close \r\n\r\n", false},
      {"GET / HTTP/1.1\r\nConnection: closed\r\n\r\n", true},
      {"GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false},
      {"GET / HTTP/1.0\r\n\r\n", false},
      {"GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n", true},
      {"GET / HTTP/2.0\r\n\r\n", false},
      {"GET /\r\n\r\n", false},
  };
  // HTTP/1.1 persists unless a Connection header lists close in any case, or chunked transfer is
  // used. HTTP/1.0 persists with Keep-Alive and not without it. HTTP/2.0 and a missing version do
  // not persist here, and "closed" does not count as close.
  for (const auto& essai : cas) {
    LecteurRequete lecteur;
    ASSERT_EQ(lecteur.ajouter(essai.requete), Etape::Complete) << essai.requete;
    EXPECT_EQ(lecteur.requete().connexionPersistante, essai.persistante) << essai.requete;
  }
}

TEST(LecteurRequete, CorpsIncompletRejete) {
  LecteurRequete lecteur;
  lecteur.ajouter("POST /x HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"a\":");
  EXPECT_EQ(lecteur.terminer(), Etape::Rejetee);
}

TEST(LecteurRequete, CorpsAnnonceAuDelaDeLaLimiteNiLuNiGarde) {
  LecteurRequete lecteur;
  EXPECT_EQ(lecteur.ajouter("POST /x HTTP/1.1\r\nContent-Length: 4194305\r\n"
                            "Host: 10.0.0.2:47820\r\nContent-Type: Application/JSON\r\n\r\n{"),
            Etape::Complete);
  // A length above 4194304 completes the request at once, with corpsTropGrand set and no body
  // kept; Host stays as sent and the content type is lowercased.
  EXPECT_TRUE(lecteur.requete().corpsTropGrand);
  EXPECT_EQ(lecteur.requete().corps, "");
  EXPECT_EQ(lecteur.requete().hote, "10.0.0.2:47820");
  EXPECT_EQ(lecteur.requete().typeContenu, "application/json");
}

TEST(LecteurRequete, CheminDecodeEtRequeteBrute) {
  struct Cas {
    std::string cible;
    std::string chemin;
    std::string requete;
  };
  // Paths are percent-decoded with + as a space, bad escapes are kept literally, and an invalid
  // byte is replaced by U+FFFD; the query after the first ? stays undecoded.
  const std::vector<Cas> cas{
      {"/rejoindre-equipe?invite=123456", "/rejoindre-equipe", "invite=123456"},
      {"/a%20b+c", "/a b c", ""},
      {"/%C3%A9t%C3%A9?x=%41", "/été", "x=%41"},
      {"/100%25?", "/100%", ""},
      {"/a%zz%4", "/a%zz%4", ""},
      {"/%FF", "/\xEF\xBF\xBD", ""},
      {"/a?b?c", "/a", "b?c"},
  };
  for (const auto& c : cas) {
    LecteurRequete lecteur;
    ASSERT_EQ(lecteur.ajouter("GET " + c.cible + " HTTP/1.1\r\n\r\n"), Etape::Complete);
    EXPECT_EQ(lecteur.requete().chemin, c.chemin) << c.cible;
    EXPECT_EQ(lecteur.requete().requete, c.requete) << c.cible;
  }
}

TEST(LecteurRequete, JetonDeLEnTeteAuthorization) {
  struct Cas {
    std::string enTetes;
    std::string jeton;
  };
  // The header name matches in any case and spaces around the token are trimmed, but the scheme
  // must be exactly Bearer. A later Bearer header replaces an earlier one; a later non-Bearer one
  // does not.
  const std::vector<Cas> cas{
      {"Authorization: Bearer abc\r\n", "abc"},
      {"authorization:bearer   abc  \r\n", "abc"},
      {"AUTHORIZATION: Bearer x\r\n", "x"},
      {"Authorization: BEARER abc\r\n", ""},
      {"Authorization: Basic abc\r\n", ""},
      {"Authorization: Bearer\r\n", ""},
      {"Authorization: Bearer a\r\nAuthorization: Bearer b\r\n", "b"},
      {"Authorization: Bearer a\r\nAuthorization: Basic b\r\n", "a"},
      {"Authorization Bearer a\r\n", ""},
  };
  for (const auto& c : cas) {
    LecteurRequete lecteur;
    ASSERT_EQ(lecteur.ajouter("GET / HTTP/1.1\r\n" + c.enTetes + "\r\n"), Etape::Complete);
    EXPECT_EQ(lecteur.requete().jeton, c.jeton) << c.enTetes;
  }
}

TEST(LecteurRequete, MethodeEnMajusculesEtCorpsUtf8Repare) {
  LecteurRequete lecteur;
  // The request has no version and a lowercase method that is made uppercase. Its body's C3 lead
  // byte lacks a continuation byte and is replaced by EF BF BD (U+FFFD).
  lecteur.ajouter("options /x\r\nContent-Length: 3\r\n\r\na\xC3z");
  ASSERT_EQ(lecteur.etape(), Etape::Complete);
  EXPECT_EQ(lecteur.requete().methode, "OPTIONS");
  EXPECT_EQ(lecteur.requete().corps, "a\xEF\xBF\xBDz");
}

}  // namespace
