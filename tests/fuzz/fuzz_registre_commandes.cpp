// Cible libFuzzer : un appel arbitraire du pont (nom de commande et arguments JSON) sur le
// registre de l'hôte ; toute erreur doit sortir en message de commande, jamais faire tomber
// l'hôte. Les fichiers vont dans un dossier temporaire et rien n'est ouvert ni écouté.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "commandes/commandes_fichiers.h"
#include "wifi/serveur/commandes_wifi.h"
#include "wifi/serveur/wifi_runtime.h"

using namespace tandik;

namespace {

class OuvreurMuet : public OuvreurSysteme {
 public:
  void ouvrir(const std::string&) override {}
};

// Le démarrage du serveur ouvrirait un port : il n'est appelé qu'avec des arguments refusés.
constexpr std::array<const char*, 7> kCommandes{"enregistrer_fichier_local", "ouvrir_url_externe",
                                                "arreter_serveur_wifi",      "etat_serveur_wifi",
                                                "maj_snapshot_wifi",         "tirer_mutations_wifi",
                                                "revoquer_session_wifi"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static OuvreurMuet ouvreur;
  static const auto runtime =
      std::make_shared<WifiRuntime>(ConfigurationWifi{"127.0.0.1", std::nullopt});
  static const RegistreCommandes registre = [] {
    char modele[] = "/tmp/tandik-fuzz-commandes-XXXXXX";
    if (::mkdtemp(modele) == nullptr || ::setenv("USERPROFILE", modele, 1) != 0) std::abort();
    RegistreCommandes nouveau;
    enregistrerCommandesFichiers(nouveau, ouvreur);
    enregistrerCommandesWifi(nouveau, runtime);
    return nouveau;
  }();
  if (taille == 0) return 0;
  const auto arguments = nlohmann::json::parse(donnees + 1, donnees + taille, nullptr, false);
  if (arguments.is_discarded()) return 0;
  const std::string nom = kCommandes[donnees[0] % kCommandes.size()];
  try {
    const ResultatCommande resultat = registre.executer(nom, arguments);
    if (resultat && nom != "enregistrer_fichier_local") (void)nlohmann::json::parse(*resultat);
  } catch (const ErreurCommande&) {
    // Refus attendu : argument manquant ou mal typé, contenu invalide.
  }
  return 0;
}
