// Outil de construction : compresse chaque fichier de dist/ en Brotli (qualité 11) et écrit la
// table C++ compilée dans l'exécutable. Le fichier produit n'est réécrit que s'il change, pour
// qu'une construction sans modification ne recompile rien.
#include <brotli/encode.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string lire(const fs::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

std::string compresser(const std::string& contenu) {
  // The buffer is Brotli's worst-case bound plus 64 bytes. taille holds this capacity on entry and
  // the number of bytes written on return.
  std::string sortie(BrotliEncoderMaxCompressedSize(contenu.size()) + 64, '\0');
  std::size_t taille = sortie.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             contenu.size(), reinterpret_cast<const uint8_t*>(contenu.data()),
                             &taille, reinterpret_cast<uint8_t*>(sortie.data())))
    throw std::runtime_error("compression Brotli impossible");
  sortie.resize(taille);
  return sortie;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage : generer_table_integree <dossier dist> <fichier .cpp>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  if (!fs::is_regular_file(dist / "index.html")) {
    std::cerr << "dist/index.html introuvable : construisez d'abord le client (make client)\n";
    return 1;
  }
  std::vector<fs::path> fichiers;
  // Only regular files are collected. Subdirectories are walked but produce no entry.
  for (const auto& entree : fs::recursive_directory_iterator(dist))
    if (entree.is_regular_file()) fichiers.push_back(entree.path());
  // Sorting fixes the f0, f1… numbering regardless of directory order, so unchanged inputs give
  // the same text and the comparison further down skips the write.
  std::sort(fichiers.begin(), fichiers.end());

  std::ostringstream code;
  code << "// Produit par generer_table_integree : ne pas modifier.\n"
          "#include \"pont/contenu_integre.h\"\n\nnamespace tandik {\nnamespace {\n";
  std::ostringstream table;
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    const std::string contenu = lire(fichiers[i]);
    const std::string compresse = compresser(contenu);
    code << "const unsigned char f" << i << "[] = {";
    for (std::size_t j = 0; j < compresse.size(); ++j) {
      // Each byte becomes an unsigned decimal, 24 per line. The cast through unsigned char stops
      // bytes of 0x80 and above from turning negative.
      if (j % 24 == 0) code << "\n";
      code << static_cast<unsigned>(static_cast<unsigned char>(compresse[j])) << ",";
    }
    code << "};\n";
    // For example, dist/medias/logo.png becomes "/medias/logo.png", the same form as the
    // "/index.html" key that construireContexte looks up.
    const std::string chemin = "/" + fs::relative(fichiers[i], dist).generic_string();
    // Each entry holds the path, the compressed array, its compressed size and the original size
    // before compression.
    table << "    {\"" << chemin << "\", f" << i << ", sizeof f" << i << ", " << contenu.size()
          << "},\n";
  }
  code << "const FichierIntegre table[] = {\n"
       << table.str() << "};\n}  // namespace\n\n"
       << "std::span<const FichierIntegre> tableIntegree() { return table; }\n\n"
       << "}  // namespace tandik\n";

  const fs::path cible = argv[2];
  const std::string nouveau = code.str();
  if (fs::exists(cible) && lire(cible) == nouveau) return 0;
  std::ofstream(cible, std::ios::binary) << nouveau;
  return 0;
}
