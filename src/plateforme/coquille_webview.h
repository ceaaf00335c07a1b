// Coquille de bureau : une fenêtre, une vue web, le service des fichiers intégrés et le pont.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pont/contenu_integre.h"
#include "pont/registre_commandes.h"

namespace tandik {

struct ConfigurationFenetre {
  std::string etiquette;
  std::string titre;
  int largeur;
  int hauteur;
  int largeurMinimale;
  int hauteurMinimale;
};

struct ContexteApplication {
  std::string identifiantApplication;
  ConfigurationFenetre fenetre;
  std::string pageInitiale;
  std::string iconeFenetre;
  std::string politiqueSecurite;
  std::function<std::optional<Ressource>(std::string_view chemin)> servirFichier;
  // Données persistantes de la vue web (IndexedDB, stockage web) et cache.
  std::filesystem::path dossierDonnees;
  std::filesystem::path dossierCache;
};

// L'application n'a pas pu commencer à s'exécuter (aucun affichage, par exemple).
class ErreurDemarrage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Ouvre la fenêtre et exécute la boucle d'événements jusqu'à sa fermeture ; rend le code de
// sortie. Les commandes de la page s'exécutent une à une sur ce fil.
int executerApplication(const ContexteApplication& contexte, const RegistreCommandes& registre,
                        int argc, char** argv);

}  // namespace tandik
