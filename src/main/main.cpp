// Démarrage de l'hôte : état partagé, commandes, contexte construit sur un fil à grande pile,
// puis la fenêtre et sa boucle d'événements sur le fil principal.
#include <iostream>

#include "main/commandes_hote.h"
#include "main/contexte_application.h"
#include "main/etats_partages.h"
#include "plateforme/fil_pile.h"
#include "plateforme/ouvreur_systeme.h"
#include "wifi/serveur/ecoute_essai.h"

int main(int argc, char** argv) {
  using namespace tandik;
  EtatsPartages etats;
  // The Wi-Fi runtime enters the shared state before the host commands are registered against that
  // same state.
  etats.enregistrer(std::make_shared<WifiRuntime>(configurationWifiHote()));
  RegistreCommandes registre;
  const auto ouvreur = creerOuvreurSysteme();
  enregistrerCommandesHote(registre, etats, *ouvreur);

  std::optional<ContexteApplication> contexte;
  std::string echec;
  // The context is built on a thread with an 8 MiB stack (8 * 1024 * 1024 = 8388608 bytes); the
  // lambda fills contexte and echec by reference, and catches every exception so only its message
  // leaves the thread.
  const bool filCree = executerSurFilAvecPile(std::size_t{8} * 1024 * 1024, [&] {
    try {
      contexte = construireContexte();
    } catch (const std::exception& erreur) {
      echec = erreur.what();
    }
  });
  if (!filCree) {
    std::cerr << "unable to create thread with 8MiB stack\n";
    return 101;
  }
  // An empty contexte means construction threw and echec holds the message; both setup failures
  // exit with 101.
  if (!contexte) {
    std::cerr << "Le contexte d'application généré a échoué lors de sa création : " << echec
              << "\n";
    return 101;
  }

  try {
    // Only ErreurDemarrage is turned into exit code 1 here.
    return executerApplication(*contexte, registre, argc, argv);
  } catch (const ErreurDemarrage& erreur) {
    std::cerr << "Erreur au démarrage de l'application TANDIK : " << erreur.what() << "\n";
    return 1;
  }
}
