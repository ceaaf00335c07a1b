// Cible libFuzzer : une suite de requêtes venues de quelques adresses sur un même serveur, pour
// atteindre ce qu'une requête seule n'atteint pas : frein aux essais de connexion et aux codes
// d'invitation, sessions ouvertes, réutilisées, plafonnées et fermées, modifications en file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "etat_fuzz.h"

using namespace tandik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const WifiState depart = etatDeDepart();
  static const auto runtime =
      std::make_shared<WifiRuntime>(ConfigurationWifi{"127.0.0.1", std::nullopt});
  runtime->etat = depart;

  // Les requêtes sont séparées par un octet nul ; l'octet qui suit choisit l'adresse de
  // l'appareil (quatre possibles) et la taille des morceaux reçus.
  std::string_view reste(reinterpret_cast<const char*>(donnees), taille);
  while (reste.size() > 1) {
    const auto choix = static_cast<unsigned char>(reste[0]);
    reste.remove_prefix(1);
    const std::size_t fin = std::min(reste.find('\0'), reste.size());
    const std::string_view requete = reste.substr(0, fin);
    reste.remove_prefix(std::min(fin + 1, reste.size()));
    repondreFuzz(*runtime, requete, choix % 61 + 4, "127.0.0." + std::to_string(2 + choix % 4));
  }
  return 0;
}
