/*
 * Serves the client files compiled into the executable. chercherIntegre drops a leading slash from
 * the requested path and scans the build-time table for an exact path. It decompresses the Brotli
 * data of the match in one call and pairs it with a content type taken from the file's extension.
 */
#include "pont/contenu_integre.h"

#include <brotli/decode.h>

#include <stdexcept>

#include "pont/type_contenu.h"

namespace tandik {
namespace {

std::string decompresser(const FichierIntegre& fichier) {
  // The buffer is sized to the recorded original size, and a decode of any other length raises
  // runtime_error instead of returning partial content.
  std::string sortie(fichier.tailleOriginale, '\0');
  std::size_t tailleSortie = sortie.size();
  const auto resultat = BrotliDecoderDecompress(fichier.taille, fichier.donnees, &tailleSortie,
                                                reinterpret_cast<uint8_t*>(sortie.data()));
  if (resultat != BROTLI_DECODER_RESULT_SUCCESS || tailleSortie != fichier.tailleOriginale)
    throw std::runtime_error("fichier intégré illisible : " + std::string(fichier.chemin));
  return sortie;
}

}  // namespace

std::optional<Ressource> chercherIntegre(std::string_view chemin) {
  // Only one leading slash is dropped, and table paths lose their own first "/", so "//a.js" is
  // compared as "/a.js" and never matches.
  const std::string_view sansBarre =
      !chemin.empty() && chemin.front() == '/' ? chemin.substr(1) : chemin;
  for (const FichierIntegre& fichier : tableIntegree())
    if (fichier.chemin.substr(1) == sansBarre)
      return Ressource{decompresser(fichier), typeContenu(fichier.chemin)};
  return std::nullopt;
}

}  // namespace tandik
