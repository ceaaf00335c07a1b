// Réponse HTTP du serveur local, préparée entièrement avant d'être écrite.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tandik {

struct ReponseHttp {
  ReponseHttp() = default;
  ReponseHttp(int statutReponse, std::string type, std::string contenu = {})
      : statut(statutReponse), typeContenu(std::move(type)), corps(std::move(contenu)) {}

  int statut = 200;
  std::string typeContenu;
  // Corps : `corps`, puis `milieu` s'il y en a un, puis `fin`. Le milieu est partagé entre
  // réponses (l'instantané sérialisé) : ni copié sous le verrou, ni dupliqué pour chaque appareil.
  std::string corps;
  std::shared_ptr<const std::string> milieu;
  std::string fin;
  bool sansCorps = false;  // HEAD : mêmes en-têtes, corps non envoyé

  std::size_t tailleCorps() const;
  std::string corpsComplet() const;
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
