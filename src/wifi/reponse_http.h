// Réponse HTTP du serveur local, préparée entièrement avant d'être écrite.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tandik {

struct ReponseHttp {
  int statut = 200;
  std::string typeContenu;
  std::string corps;
  bool sansCorps = false;  // HEAD : mêmes en-têtes, corps non envoyé
};

std::string_view raisonStatut(int statut);

// Ligne d'état et en-têtes, jusqu'à la ligne vide comprise.
std::string enTetesReponse(const ReponseHttp& reponse);

// Sérialisation compacte ; un texte UTF-8 invalide ne peut pas la faire échouer.
std::string jsonCompact(const nlohmann::json& valeur);

ReponseHttp repondre_json(int statut, const nlohmann::json& valeur);

// {"erreur": message, "ok": false}
ReponseHttp reponseErreur(int statut, std::string_view message);

ReponseHttp reponseTexte(int statut, std::string corps);

}  // namespace tandik
