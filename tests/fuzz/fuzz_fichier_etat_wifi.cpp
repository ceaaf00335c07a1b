// Cible libFuzzer : un fichier d'état arbitraire (abîmé, tronqué, écrit par une autre version)
// et son journal sont relus au démarrage ; l'état obtenu doit rester utilisable et se réécrire.
// Entrée : le fichier d'état, puis après un octet nul les enregistrements du journal séparés par
// l'octet 1, encadrés comme l'écrivain le fait, sauf le dernier, laissé brut comme une fin
// arrachée.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "wifi/etat/fichier_etat_wifi.h"
#include "wifi/etat/journal_etat_wifi.h"
#include "wifi/http/reponse_http.h"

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
  const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
  const auto separation = std::min(entree.find('\0'), entree.size());
  std::ofstream(fichier, std::ios::binary | std::ios::trunc) << entree.substr(0, separation);
  std::string journal;
  std::string_view reste = entree.substr(std::min(separation + 1, entree.size()));
  for (auto fin = reste.find('\1'); fin != std::string_view::npos; fin = reste.find('\1')) {
    journal += encadrerEnregistrement(reste.substr(0, fin));
    reste.remove_prefix(fin + 1);
  }
  journal.append(reste);
  std::ofstream(cheminJournalWifi(fichier), std::ios::binary | std::ios::trunc) << journal;

  charger_etat_wifi(etat, base, 1'780'000'000'000);
  if (etat.revision == 0 || etat.revision > kLimitesWifi.entierSurMax + 1) std::abort();
  // Ce qui a été relu se réécrit en JSON valide.
  const ImageEtatWifi image = imageEtatWifi(etat, base);
  (void)nlohmann::json::parse(jsonCompact(image.sessions));
  (void)nlohmann::json::parse(jsonCompact(etat.mutations));
  tandik::CorpsReponse corps;
  etat.tables.serialiser(corps);
  return 0;
}
