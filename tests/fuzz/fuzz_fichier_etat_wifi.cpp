// Cible libFuzzer : un fichier d'état arbitraire (abîmé, tronqué, écrit par une autre version)
// est relu au démarrage ; l'état obtenu doit rester utilisable et se réécrire.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "wifi/fichier_etat_wifi.h"
#include "wifi/reponse_http.h"

using namespace tandik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const std::filesystem::path base = [] {
    char modele[] = "/tmp/tandik-fuzz-etat-XXXXXX";
    if (::mkdtemp(modele) == nullptr) std::abort();
    return std::filesystem::path(modele);
  }();
  WifiState etat;
  const auto fichier = cheminEtatWifi(base, etat);
  std::filesystem::create_directories(fichier.parent_path());
  std::ofstream(fichier, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));

  charger_etat_wifi(etat, base, 1'780'000'000'000);
  if (etat.revision == 0 || etat.revision > kLimitesWifi.entierSurMax + 1) std::abort();
  // Ce qui a été relu se réécrit en JSON valide.
  const ImageEtatWifi image = imageEtatWifi(etat, base);
  (void)nlohmann::json::parse(jsonCompact(image.sessions));
  (void)nlohmann::json::parse(jsonCompact(etat.mutations));
  (void)etat.tables.serialisation();
  return 0;
}
