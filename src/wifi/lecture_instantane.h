// Lecture unique de l'instantané envoyé par le poste principal, hors du verrou : les membres
// reconnus, et les tables déjà découpées en textes de fiches prêts à servir.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "wifi/tables_servies.h"

namespace tandik {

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
};

// Le texte est lu sur place (il est consommé). Lève ErreurInstantane, avec la description du
// lecteur JSON, s'il n'est pas du JSON.
InstantaneLu lireInstantane(std::string texte);

struct ErreurInstantane : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace tandik
