// Réponse HTTP du serveur local, préparée entièrement avant d'être écrite.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tandik {

// Corps d'une réponse fait de parties partagées : un texte commun à plusieurs réponses
// (l'instantané sérialisé) n'est ni copié sous le verrou ni dupliqué pour chaque appareil.
class CorpsReponse {
 public:
  CorpsReponse() = default;
  CorpsReponse(std::string texte) {
    ajouter(std::move(texte));
  }  // NOLINT(google-explicit-constructor)

  void ajouter(std::string texte);
  void ajouter(std::shared_ptr<const std::string> partage);
  // Place réservée à une partie produite plus tard ; rend son rang.
  std::size_t reserver();
  void remplir(std::size_t rang, std::shared_ptr<const std::string> partage);

  // Parties dans l'ordre ; une place réservée encore vide est nulle.
  const std::vector<std::shared_ptr<const std::string>>& parties() const { return parties_; }
  std::size_t taille() const;
  std::string texte() const;

 private:
  std::vector<std::shared_ptr<const std::string>> parties_;
};

struct ReponseHttp {
  ReponseHttp() = default;
  ReponseHttp(int statutReponse, std::string type, std::string contenu = {})
      : statut(statutReponse), typeContenu(std::move(type)), corps(std::move(contenu)) {}

  int statut = 200;
  std::string typeContenu;
  CorpsReponse corps;
  bool sansCorps = false;  // HEAD : mêmes en-têtes, corps non envoyé
  // « Connection: keep-alive » : la connexion attend la requête suivante ; sinon « close ».
  bool connexionGardee = false;
  // En-têtes ajoutés après Content-Length (ETag, Vary, Content-Encoding).
  std::vector<std::pair<std::string, std::string>> enTetes;
};

std::string_view raisonStatut(int statut);

// Ligne d'état et en-têtes, jusqu'à la ligne vide comprise. Une réponse 304 n'a ni corps ni
// en-têtes de contenu.
std::string enTetesReponse(const ReponseHttp& reponse);

// Sérialisation compacte ; un texte UTF-8 invalide ne peut pas la faire échouer.
std::string jsonCompact(const nlohmann::json& valeur);

ReponseHttp repondre_json(int statut, const nlohmann::json& valeur);

// {"erreur": message, "ok": false}
ReponseHttp reponseErreur(int statut, std::string_view message);

ReponseHttp reponseTexte(int statut, std::string corps);

}  // namespace tandik
