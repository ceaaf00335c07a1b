#include "commandes_hote.h"

#include "commandes_fichiers.h"
#include "commandes_wifi.h"

namespace tandik {

void enregistrerCommandesHote(RegistreCommandes& registre, EtatsPartages& etats,
                              OuvreurSysteme& ouvreur) {
  enregistrerCommandesFichiers(registre, ouvreur);
  enregistrerCommandesWifi(registre, etats.obtenir<WifiRuntime>());
}

}  // namespace tandik
