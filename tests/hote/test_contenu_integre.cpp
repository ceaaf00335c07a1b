/*
 * Checks the client files embedded in the host. Every regular file under DOSSIER_DIST must be
 * found by chercherIntegre both with and without a leading slash, with identical bytes and the
 * type expected for its extension. The table must hold no other entries. Lookups are exact, with
 * no case folding, no trailing slash and no ".." resolution. typeContenu maps the last extension,
 * ignoring case, to a MIME type, and defaults to application/octet-stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "pont/contenu_integre.h"
#include "pont/type_contenu.h"

namespace fs = std::filesystem;

namespace {

std::string lire(const fs::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Types attendus des fichiers que produit la construction du client.
std::string typeAttendu(const fs::path& fichier) {
  // The extension is lowercased before lookup, so ".PNG" matches ".png". Any unlisted extension,
  // ".ttf" included, is expected as application/octet-stream.
  static const std::map<std::string, std::string> types{
      {".html", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".json", "application/json; charset=utf-8"},
      {".woff2", "font/woff2"},
      {".ttf", "application/octet-stream"},
      {".wasm", "application/wasm"},
  };
  // extension() returns only the part from the last dot, so "archive.tar.gz" gives ".gz".
  std::string extension = fichier.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto trouve = types.find(extension);
  return trouve == types.end() ? "application/octet-stream" : trouve->second;
}

// Every regular file is counted, and the table size must equal that count, so the table holds no
// extra entry. nombre > 0 stops an empty folder from passing with nothing checked.
TEST(ContenuIntegre, ChaqueFichierDuClientEstIntegreALIdentique) {
  const fs::path dist = DOSSIER_DIST;
  std::size_t nombre = 0;
  for (const auto& entree : fs::recursive_directory_iterator(dist)) {
    if (!entree.is_regular_file()) continue;
    ++nombre;
    const std::string relatif = fs::relative(entree.path(), dist).generic_string();
    const std::string contenu = lire(entree.path());
    for (const std::string& chemin : {relatif, "/" + relatif}) {
      const auto ressource = tandik::chercherIntegre(chemin);
      ASSERT_TRUE(ressource.has_value()) << chemin;
      EXPECT_TRUE(ressource->contenu == contenu) << chemin;
      EXPECT_EQ(ressource->typeContenu, typeAttendu(entree.path())) << chemin;
    }
  }
  EXPECT_GT(nombre, 0u);
  EXPECT_EQ(tandik::tableIntegree().size(), nombre);
}

// Paths that differ by case, a trailing slash, a bare folder, an empty string or an unresolved
// ".." are not found.
TEST(ContenuIntegre, CheminAbsentIntrouvable) {
  for (const char* chemin : {"/absent.html", "absent.html", "/index.html/", "/assets", "",
                             "/INDEX.HTML", "/assets/../index.html"})
    EXPECT_FALSE(tandik::chercherIntegre(chemin).has_value()) << chemin;
}

struct CasType {
  std::string nom;
  std::string type;
};

class TypeContenu : public testing::TestWithParam<CasType> {};

TEST_P(TypeContenu, SelonLaTerminaisonSansCasse) {
  EXPECT_EQ(tandik::typeContenu(GetParam().nom), GetParam().type) << GetParam().nom;
}

// "html" has no dot, so it gets the default type. ".mjs" is served as JavaScript, and only ".gz"
// counts in "archive.tar.gz".
INSTANTIATE_TEST_SUITE_P(
    Terminaisons, TypeContenu,
    testing::Values(CasType{"/index.html", "text/html; charset=utf-8"},
                    CasType{"/INDEX.HTML", "text/html; charset=utf-8"},
                    CasType{"/assets/a.mjs", "application/javascript; charset=utf-8"},
                    CasType{"style.Css", "text/css; charset=utf-8"},
                    CasType{"logo.JPEG", "image/jpeg"}, CasType{"photo.jpg", "image/jpeg"},
                    CasType{"favicon.ico", "image/x-icon"}, CasType{"police.woff2", "font/woff2"},
                    CasType{"donnees.json", "application/json; charset=utf-8"},
                    CasType{"/assets/pbkdf2.WASM", "application/wasm"},
                    CasType{"archive.tar.gz", "application/octet-stream"},
                    CasType{"html", "application/octet-stream"},
                    CasType{"sans-extension", "application/octet-stream"}));

}  // namespace
