// Fichiers du client compilés dans l'exécutable, compressés en Brotli à la construction.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tandik {

struct FichierIntegre {
  std::string_view chemin;  // commence par "/"
  const unsigned char* donnees;
  std::size_t taille;
  std::size_t tailleOriginale;
};

// Table produite à la construction à partir de dist/.
std::span<const FichierIntegre> tableIntegree();

struct Ressource {
  std::string contenu;
  std::string typeContenu;
};

// Recherche par chemin exact, avec ou sans "/" initial ; contenu décompressé.
std::optional<Ressource> chercherIntegre(std::string_view chemin);

}  // namespace tandik
