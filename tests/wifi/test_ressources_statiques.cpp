/*
 * Tests serving of the embedded web files. It covers where the host marker is inserted into HTML,
 * path lookup in chercher_ressource, and the status, type and body servirStatique returns for each
 * kind of path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pont/contenu_integre.h"
#include "wifi/routes/ressources_statiques.h"

namespace {

TEST(RessourcesStatiques, MarqueurDevantChaqueFinDEnTete) {
  const std::string m(tandik::kMarqueurHoteWifi);
  // The marker is 44 bytes long. It goes before every </head>, or at the very start when the page
  // has none.
  EXPECT_EQ(m.size(), 44u);
  EXPECT_EQ(tandik::insererMarqueurHote("<html><head></head><body>"),
            "<html><head>" + m + "</head><body>");
  EXPECT_EQ(tandik::insererMarqueurHote("a</head>b</head>"), "a" + m + "</head>b" + m + "</head>");
  EXPECT_EQ(tandik::insererMarqueurHote("<p>sans tête</p>"), m + "<p>sans tête</p>");
}

TEST(RessourcesStatiques, CheminsRemontantsJamaisTrouves) {
  // Any .. in a path is refused, even inside a file name such as /a..b.js.
  for (const char* chemin : {"/../CMakeLists.txt", "/assets/../index.html", "..", "/a..b.js",
                             std::string("/index.html\0.png", 16).c_str()})
    EXPECT_FALSE(tandik::chercher_ressource(chemin).has_value()) << chemin;
  // Passed with its length, the embedded NUL keeps the whole 16-byte path, which must not match
  // any file.
  EXPECT_FALSE(tandik::chercher_ressource(std::string_view("/index.html\0.png", 16)).has_value());
}

TEST(RessourcesStatiques, FichierIntegreAvecSonType) {
  // A doubled leading slash still finds index.html, with the same unmarked bytes as the embedded
  // file.
  const auto page = tandik::chercher_ressource("//index.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->typeContenu, "text/html; charset=utf-8");
  EXPECT_EQ(page->contenu, tandik::chercherIntegre("index.html")->contenu);
}

TEST(RessourcesStatiques, RegleDesRequetesStatiques) {
  const std::string page = tandik::chercherIntegre("index.html")->contenu;
  const std::string pageMarquee = tandik::insererMarqueurHote(page);
  struct Cas {
    std::string chemin;
    int statut;
    std::string type;
    std::string corps;
  };
  const std::vector<Cas> cas{
      {"/", 200, "text/html; charset=utf-8", pageMarquee},
      {"/rejoindre-equipe", 200, "text/html; charset=utf-8", pageMarquee},
      {"/rejoindre-equipe/x", 200, "text/html; charset=utf-8", pageMarquee},
      {"/parametres/equipe", 200, "text/html; charset=utf-8", pageMarquee},
      {"/index.html", 200, "text/html; charset=utf-8", page},
      {"/absent.js", 404, "text/plain", "Not Found"},
      {"/../dist/index.html", 404, "text/plain", "Not Found"},
  };
  for (const auto& c : cas) {
    const auto reponse = tandik::servirStatique(c.chemin, false);
    EXPECT_EQ(reponse.statut, c.statut) << c.chemin;
    EXPECT_EQ(reponse.typeContenu, c.type) << c.chemin;
    EXPECT_EQ(reponse.corps.texte(), c.corps) << c.chemin;
    EXPECT_FALSE(reponse.sansCorps);
  }
  // Passing true only sets sansCorps on the response.
  EXPECT_TRUE(tandik::servirStatique("/", true).sansCorps);
}

}  // namespace
