// Copie de travail des tables servies aux appareils. Chaque fiche est gardée en texte JSON
// compact (clés triées), bien plus petit qu'un arbre d'objets ; chaque table garde son texte
// « [...] » tant qu'elle ne change pas. Une modification ne périme que sa table, dont le texte
// se refait par simple concaténation des fiches.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "wifi/reponse_http.h"

namespace tandik {

class TablesServies {
 public:
  // Toutes les tables en arbre JSON : coûteux, pour les vérifications seulement.
  nlohmann::json lire() const;
  // Première fiche de la table dont « id » vaut `id`, relue de son texte ; vide si absente.
  // Un index par table évite de parcourir une grande table à chaque modification.
  std::optional<nlohmann::json> fiche(const std::string& table, const std::string& id) const;
  // Remplace la première fiche de même « id » ou l'ajoute en fin de table (créée au besoin).
  void ecrireFiche(const std::string& table, const nlohmann::json& fiche);
  // Même chose pour une fiche déjà écrite en texte compact à clés triées.
  void ecrireTexteFiche(const std::string& table, const std::string& id, std::string texte);
  // Retire toutes les fiches de cet « id » ; rien si la table n'existe pas.
  void retirerFiche(const std::string& table, const std::string& id);
  // Ajoute en fin de table même si l'« id » y est déjà : l'instantané est servi tel qu'envoyé.
  void ajouterTexteFiche(const std::string& table, const std::string& id, std::string texte);
  // La table existe, vide si elle était absente.
  void creerTable(const std::string& table);
  // La table existe et est vide.
  void viderTable(const std::string& table);
  bool contient(const std::string& table) const { return tables_.contains(table); }
  // Toutes les tables remplacées par celles d'un arbre JSON (membres qui sont des listes).
  void remplacer(const nlohmann::json& tables);

  // Objet des tables ajouté au corps : le texte de chaque table, produit s'il manque, est
  // partagé par toutes les réponses de la même révision.
  void serialiser(CorpsReponse& corps);

 private:
  struct Fiche {
    std::string id;
    std::string texte;
  };
  struct Table {
    std::vector<Fiche> fiches;
    std::unordered_map<std::string, std::size_t> index;  // première position de chaque « id »
    std::shared_ptr<const std::string> texte;            // nul tant qu'il n'est pas produit
  };
  std::map<std::string, Table> tables_;  // ordre croissant des octets, comme l'objet écrit
};

}  // namespace tandik
