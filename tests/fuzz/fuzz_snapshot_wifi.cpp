// Cible libFuzzer : un instantané arbitraire du poste principal appliqué sur un état qui a des
// modifications en file ; le serveur doit continuer de servir ses tables.
#include <cstddef>
#include <cstdint>

#include "etat_fuzz.h"
#include "wifi/etat/snapshot_wifi.h"
#include "wifi/routes/routes_wifi.h"

using namespace tandik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const WifiState depart = [] {
    WifiState etat = etatDeDepart();
    etat.mutations = nlohmann::json::array(
        {{{"op_uuid", "a"},
          {"type", "upsert"},
          {"table", "conges_absences"},
          {"record", {{"id", "x"}}}},
         {{"op_uuid", "b"}, {"type", "delete"}, {"table", "dossiers_salaries"}, {"id", "p1"}},
         {{"op_uuid", "c"}, {"type", "inconnu"}, {"table", 3}}});
    return etat;
  }();
  InstantaneLu instantane;
  try {
    instantane = lireInstantane(std::string(reinterpret_cast<const char*>(donnees), taille));
  } catch (const ErreurInstantane&) {
    return 0;
  }
  WifiState etat = depart;
  appliquer_snapshot(etat, std::move(instantane));
  tandik::CorpsReponse corps;
  etat.tables.serialiser(corps);
  (void)nlohmann::json::parse(corps.texte());
  (void)routeInfo(etat);
  return 0;
}
