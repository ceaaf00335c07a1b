// Copie de travail des tables servies aux appareils, et leur texte JSON produit une fois par
// révision. Les tables sont partagées en lecture avec les fils qui les sérialisent hors du
// verrou : elles ne sont modifiées que par modifiables(), qui les copie d'abord si un fil les
// lit encore.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace tandik {

// Tables figées et leur texte, nul tant qu'il n'est pas produit.
struct SerialisationTables {
  std::shared_ptr<const nlohmann::json> tables;
  std::shared_ptr<const std::string> texte;

  // Hors du verrou : produit le texte s'il manque.
  void produire();
};

class TablesServies {
 public:
  const nlohmann::json& lire() const { return *tables_; }
  // Les tables à modifier ; le texte et l'index des fiches sont périmés.
  nlohmann::json& modifiables();
  // Première fiche de la table dont « id » vaut `id`, ou nul. Un index par table, tenu à jour
  // par ecrireFiche(), évite de parcourir une grande table à chaque modification.
  const nlohmann::json* fiche(const std::string& table, const std::string& id);
  // Remplace la fiche de même « id » ou l'ajoute en fin de table ; le texte est périmé.
  void ecrireFiche(const std::string& table, nlohmann::json fiche);
  // Remplace toutes les tables ; rend les anciennes, à libérer hors du verrou.
  std::shared_ptr<const nlohmann::json> remplacer(nlohmann::json tables);

  // Sous le verrou : les tables et leur texte s'il est déjà prêt.
  SerialisationTables serialisation() const { return {tables_, texte_}; }
  // Sous le verrou : garde le texte produit, si les tables n'ont pas changé depuis.
  void retenir(const SerialisationTables& produite);

 private:
  std::shared_ptr<nlohmann::json> tables_ =
      std::make_shared<nlohmann::json>(nlohmann::json::object());
  std::shared_ptr<const std::string> texte_;
  // Par table : position de chaque identifiant, construite à la première recherche.
  std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> index_;

  std::unordered_map<std::string, std::size_t>& indexDe(const std::string& table);
  nlohmann::json& copieAModifier();
};

}  // namespace tandik
