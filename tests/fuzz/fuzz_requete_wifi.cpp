// Cible libFuzzer : une requête arbitraire, reçue en morceaux de taille arbitraire, lue puis
// répartie sur un serveur dont l'état contient comptes, sessions et tables. Rien de ce que le
// réseau envoie ne doit faire tomber l'hôte.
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
  if (taille == 0) return 0;
  runtime->etat = depart;

  // Le premier octet fixe la taille des morceaux reçus.
  const std::string_view requete(reinterpret_cast<const char*>(donnees + 1), taille - 1);
  repondreFuzz(*runtime, requete, donnees[0] % 64 + 1);
  return 0;
}
