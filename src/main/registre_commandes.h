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

enum class TypeArgument { Texte, Booleen, Entier16 };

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
  // Reçoit des arguments déjà vérifiés ; lève ErreurCommande en cas d'échec.
  std::function<ResultatCommande(const nlohmann::json& arguments)> executer;
};

class RegistreCommandes {
 public:
  void enregistrer(DefinitionCommande definition);

  // Vérifie les arguments puis exécute ; toute erreur sort en ErreurCommande.
  ResultatCommande executer(const std::string& nom, const nlohmann::json& arguments) const;

  bool contient(const std::string& nom) const;

 private:
  std::map<std::string, DefinitionCommande> commandes_;
};

}  // namespace tandik
