// Lecture unique de l'instantané envoyé par le poste principal, hors du verrou : les membres
// reconnus, et les tables déjà découpées en textes de fiches prêts à servir.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wifi/instantane/tables_servies.h"

namespace tandik {

// Fiche écrite (texte compact à clés triées) ou retirée (sans texte) sur le poste principal depuis
// son envoi précédent.
struct FicheModifiee {
  std::string table;
  std::string id;
  std::optional<std::string> texte;
};

// Membres présents et du bon type ; les autres restent vides et ne remplaceront rien.
struct InstantaneLu {
  std::optional<std::string> app_nom;
  std::optional<std::string> app_version;
  std::optional<std::string> identifiant_paquet;
  std::optional<nlohmann::json> structure;
  std::optional<nlohmann::json> comptes;
  std::optional<nlohmann::json> invitations;
  std::optional<nlohmann::json> tombstones;
  std::optional<TablesServies> tables;
  std::vector<FicheModifiee> fiches_modifiees;
};

// Octets libres que la lecture sur place ajoute au texte.
inline constexpr std::size_t kMargeLectureInstantane = 3;

// Le texte est lu sur place par RapidJSON (il est consommé) : reçu avec kMargeLectureInstantane
// octets de capacité libre, il n'est pas recopié. Lève ErreurInstantane, avec la description du
// lecteur JSON, s'il n'est pas du JSON.
InstantaneLu lireInstantane(std::string&& texte);
// Même lecture d'un texte gardé par l'appelant : copié une fois.
InstantaneLu lireInstantane(std::string_view texte);

struct ErreurInstantane : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tandik
