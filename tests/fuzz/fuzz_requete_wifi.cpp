// Cible libFuzzer : une requête arbitraire, reçue en morceaux de taille arbitraire, lue puis
// répartie sur un serveur dont l'état contient comptes, sessions et tables. Rien de ce que le
// réseau envoie ne doit faire tomber l'hôte.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "wifi/lecteur_requete.h"
#include "wifi/reponse_http.h"
#include "wifi/routage.h"
#include "wifi/wifi_runtime.h"

namespace {

using namespace tandik;

// Jeton de session connu des graines du corpus.
constexpr const char* kJeton = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

WifiState etatDeDepart() {
  WifiState etat;
  etat.structure = {{"nomOrganisme", "Essai"}};
  for (const char* role : {"gestionnaire", "operateur", "lecteur"}) {
    const std::string id = std::string("c-") + role;
    etat.comptes.push_back({{"id", id},
                            {"identifiant", role},
                            {"role", role},
                            {"actif", true},
                            {"sel_hex", "00"},
                            {"pin_hash_hex", "11"},
                            {"mot_de_passe_hash_hex", ""},
                            {"premier_acces", false}});
  }
  etat.invitations.push_back({{"code", "123456"}, {"collaborateur_id", "c-operateur"}});
  etat.sessions.push_back({{"token", kJeton},
                           {"compte_id", "c-gestionnaire"},
                           {"derniere_activite_ms", 4'000'000'000'000},
                           {"expire_le_ms", 4'000'000'000'000},
                           {"revoquee", false}});
  etat.tables.modifiables()["dossiers_salaries"] =
      nlohmann::json::array({nlohmann::json{{"id", "p1"}, {"version_enregistrement", 3}}});
  return etat;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static const WifiState depart = etatDeDepart();
  static const auto runtime =
      std::make_shared<WifiRuntime>(ConfigurationWifi{"127.0.0.1", std::nullopt});
  if (taille == 0) return 0;
  runtime->etat = depart;

  // Le premier octet fixe la taille des morceaux reçus.
  const std::size_t morceau = donnees[0] % 64 + 1;
  const std::string_view requete(reinterpret_cast<const char*>(donnees + 1), taille - 1);
  LecteurRequete lecteur;
  for (std::size_t i = 0;
       i < requete.size() && lecteur.etape() != LecteurRequete::Etape::Complete &&
       lecteur.etape() != LecteurRequete::Etape::Rejetee;
       i += morceau)
    lecteur.ajouter(requete.substr(i, morceau));
  if (lecteur.terminer() != LecteurRequete::Etape::Complete) return 0;

  const ReponseHttp reponse = repartirRequete(*runtime, lecteur.requete());
  const std::string enTetes = enTetesReponse(reponse);
  if (reponse.typeContenu.starts_with("application/json"))
    (void)nlohmann::json::parse(reponse.corps.texte());  // toute réponse JSON doit se relire
  return enTetes.empty() ? 1 : 0;
}
