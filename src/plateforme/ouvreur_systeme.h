// Ouverture d'un fichier ou d'un lien par le gestionnaire par défaut du bureau.
#pragma once

#include <memory>
#include <string>

namespace tandik {

class OuvreurSysteme {
 public:
  virtual ~OuvreurSysteme() = default;
  // Lance le gestionnaire sans l'attendre ; lève std::system_error si le lancement échoue.
  virtual void ouvrir(const std::string& cible) = 0;
};

std::unique_ptr<OuvreurSysteme> creerOuvreurSysteme();

}  // namespace tandik
