// Pont entre la page et l'hôte : commandes nommées, arguments nommés vérifiés avant exécution.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tandik {

// TexteLong : un texte qui peut peser des mégaoctets ; la commande peut alors le recevoir en
// corps de requête plutôt que par le pont de messages.
enum class TypeArgument { Texte, TexteLong, Booleen, Entier16 };

struct ParametreCommande {
  std::string nom;
  TypeArgument type;
};

// Erreur rendue à la page telle quelle : son texte est le message français de la commande.
class ErreurCommande : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using ResultatCommande = std::optional<std::string>;

struct DefinitionCommande {
  std::string nom;
  std::vector<ParametreCommande> parametres;
  // Reçoit des arguments déjà vérifiés, qu'elle peut consommer (un long texte est déplacé, pas
  // recopié) ; lève ErreurCommande en cas d'échec.
  std::function<ResultatCommande(nlohmann::json& arguments)> executer;
};

class RegistreCommandes {
 public:
  void enregistrer(DefinitionCommande definition);

  // Vérifie les arguments puis exécute ; toute erreur sort en ErreurCommande.
  ResultatCommande executer(const std::string& nom, nlohmann::json arguments) const;

  bool contient(const std::string& nom) const;

  // Nom du premier argument TexteLong de la commande ; vide si elle n'en a pas (ou n'existe pas).
  std::optional<std::string> parametreTexteLong(const std::string& nom) const;
  // Chaque commande qui a un argument TexteLong, avec le nom de cet argument.
  std::map<std::string, std::string> commandesTexteLong() const;

 private:
  std::map<std::string, DefinitionCommande> commandes_;
};

}  // namespace tandik
