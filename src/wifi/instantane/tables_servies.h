// Copie de travail des tables servies aux appareils. Chaque fiche est gardée en texte JSON
// compact (clés triées), bien plus petit qu'un arbre d'objets, au sein d'un morceau de quelques
// dizaines de kilo-octets qui regroupe des fiches voisines. Le texte d'un morceau est le seul
// exemplaire des fiches et sert tel quel aux réponses : une modification ne refait que le morceau
// de sa fiche, et un corps compressé ne recompresse que lui.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "wifi/http/reponse_http.h"

namespace tandik {

class TablesServies {
 public:
  // Toutes les tables en arbre JSON : coûteux, pour les vérifications seulement.
  nlohmann::json lire() const;
  // Première fiche de la table dont « id » vaut `id`, relue de son texte ; vide si absente.
  // Un index par table évite de parcourir une grande table à chaque modification.
  std::optional<nlohmann::json> fiche(const std::string& table, const std::string& id) const;
  // Texte compact de chaque fiche de la table, dans l'ordre ; rien si la table n'existe pas.
  void parcourir(const std::string& table,
                 const std::function<void(std::string_view texte)>& visiter) const;
  // Remplace la première fiche de même « id » ou l'ajoute en fin de table (créée au besoin).
  void ecrireFiche(const std::string& table, const nlohmann::json& fiche);
  // Même chose pour une fiche déjà écrite en texte compact à clés triées.
  void ecrireTexteFiche(const std::string& table, const std::string& id, const std::string& texte);
  // Retire toutes les fiches de cet « id » ; rien si la table n'existe pas.
  void retirerFiche(const std::string& table, const std::string& id);
  // Ajoute en fin de table même si l'« id » y est déjà : l'instantané est servi tel qu'envoyé.
  void ajouterTexteFiche(const std::string& table, const std::string& id, const std::string& texte);
  // La table existe, vide si elle était absente.
  void creerTable(const std::string& table);
  // La table existe et est vide.
  void viderTable(const std::string& table);
  bool contient(const std::string& table) const { return tables_.contains(table); }
  // Toutes les tables remplacées par celles d'un arbre JSON (membres qui sont des listes).
  void remplacer(const nlohmann::json& tables);

  // Objet des tables ajouté au corps : les textes des morceaux y sont partagés, non recopiés, par
  // toutes les réponses de la même révision.
  void serialiser(CorpsReponse& corps);

 private:
  // Fiche repérée dans le texte de son morceau.
  struct Fiche {
    std::string id;
    std::size_t debut = 0;
    std::size_t longueur = 0;
  };
  // Fiches voisines écrites « f1,f2,… » dans un seul texte. Remis à une réponse, ce texte ne
  // change plus : une modification en fait un nouveau.
  struct Morceau {
    std::vector<Fiche> fiches;
    std::shared_ptr<std::string> texte = std::make_shared<std::string>();
    bool servi = false;
  };
  // Morceau de la première fiche d'un « id » et nombre de fiches qui le portent.
  struct Emplacement {
    std::size_t morceau = 0;
    std::size_t occurrences = 0;
  };
  struct Table {
    std::vector<Morceau> morceaux;  // jamais retirés : les emplacements restent valables
    std::unordered_map<std::string, Emplacement> index;
  };

  static std::string& texteModifiable(Morceau& morceau);
  static void remplacerDansMorceau(Morceau& morceau, std::size_t rang, const std::string& texte);
  static void retirerDuMorceau(Morceau& morceau, std::size_t rang);
  static void ajouterEnFin(Table& table, const std::string& id, const std::string& texte);

  std::map<std::string, Table> tables_;  // ordre croissant des octets, comme l'objet écrit
};

}  // namespace tandik
