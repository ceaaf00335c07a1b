// Données et gestes communs aux cibles de fuzzing du serveur local : un état avec comptes,
// invitation, session et table, et une requête lue par morceaux puis répartie.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "wifi/http/lecteur_requete.h"
#include "wifi/http/reponse_http.h"
#include "wifi/serveur/routage.h"
#include "wifi/serveur/wifi_runtime.h"

// Jeton de session connu des graines du corpus.
inline constexpr const char* kJetonFuzz =
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

inline tandik::WifiState etatDeDepart() {
  tandik::WifiState etat;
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
  etat.sessions.push_back({{"token", kJetonFuzz},
                           {"compte_id", "c-gestionnaire"},
                           {"derniere_activite_ms", 4'000'000'000'000},
                           {"expire_le_ms", 4'000'000'000'000},
                           {"revoquee", false}});
  etat.tables.remplacer(
      {{"dossiers_salaries",
        nlohmann::json::array({nlohmann::json{{"id", "p1"}, {"version_enregistrement", 3}}})}});
  return etat;
}

// Lit les requêtes, enchaînées comme sur une connexion gardée, par morceaux de `morceau` octets
// et les répartit comme venues de `adresse` : ce qui suit la fin de l'une commence la suivante,
// tant que la connexion reste gardée. Toute réponse doit avoir ses en-têtes et toute réponse JSON
// doit se relire.
inline void repondreFuzz(tandik::WifiRuntime& runtime, std::string_view requetes,
                         std::size_t morceau, const std::string& adresse = "127.0.0.2") {
  using tandik::LecteurRequete;
  std::string reste;
  for (;;) {
    LecteurRequete lecteur;
    if (!reste.empty()) lecteur.ajouter(reste);
    std::size_t lus = 0;
    for (; lus < requetes.size() && lecteur.etape() != LecteurRequete::Etape::Complete &&
           lecteur.etape() != LecteurRequete::Etape::Rejetee;
         lus += morceau)
      lecteur.ajouter(requetes.substr(lus, morceau));
    requetes.remove_prefix(std::min(lus, requetes.size()));
    if (lecteur.terminer() != LecteurRequete::Etape::Complete) return;
    tandik::RequeteHttp lue = lecteur.requete();
    lue.adresseDistante = adresse;
    lue.adresseLocale = "127.0.0.1";
    const tandik::ReponseHttp reponse = tandik::repartirRequete(runtime, lue);
    if (tandik::enTetesReponse(reponse).empty()) std::abort();
    if (reponse.typeContenu.starts_with("application/json"))
      (void)nlohmann::json::parse(reponse.corps.texte());
    reste = lecteur.prendreReste();
    if (!lue.connexionPersistante || lue.corpsTropGrand || (reste.empty() && requetes.empty()))
      return;
  }
}
