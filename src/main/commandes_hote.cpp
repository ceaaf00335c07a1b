#include "commandes_hote.h"

#include "commandes_fichiers.h"

namespace tandik {

void enregistrerCommandesHote(RegistreCommandes& registre, [[maybe_unused]] EtatsPartages& etats,
                              OuvreurSysteme& ouvreur) {
  enregistrerCommandesFichiers(registre, ouvreur);
}

}  // namespace tandik
