/*
 * Fills the registry with the file commands and the Wi-Fi commands. The WifiRuntime comes from
 * etats, which throws std::logic_error if it was never registered.
 */
#include "main/commandes_hote.h"

#include "commandes/commandes_fichiers.h"
#include "wifi/serveur/commandes_wifi.h"

namespace tandik {

void enregistrerCommandesHote(RegistreCommandes& registre, EtatsPartages& etats,
                              OuvreurSysteme& ouvreur) {
  enregistrerCommandesFichiers(registre, ouvreur);
  enregistrerCommandesWifi(registre, etats.obtenir<WifiRuntime>());
}

}  // namespace tandik
