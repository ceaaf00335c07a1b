// Clés uniques des tables de modules : une fiche reçue d'un appareil ne prend pas la clé d'une
// autre. Le client tient la même règle ; les tables de cas partagées les gardent d'accord.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "wifi/instantane/tables_servies.h"

namespace tandik {

// Champ clé d'une table et nom (masculin) de sa valeur dans le message de refus.
struct CleUnique {
  std::string_view table;
  std::string_view champ;
  std::string_view nom;
};

// Clé de la table ; rien pour une table qui n'est pas celle d'un module.
std::optional<CleUnique> cleUniqueDe(std::string_view table);

// Forme comparée : blancs de bord retirés, suites de blancs intérieurs réduites à une espace,
// lettres ASCII et latines accentuées (À à Þ) en minuscules. Blancs : ceux d'ASCII, U+00A0 et
// U+202F. Un nombre compte par son texte, toute autre valeur comme vide.
std::string normaliserCle(const nlohmann::json& valeur);

// Message qui refuse `fiche` parce qu'une autre fiche de la copie porte déjà sa clé ; rien si
// la clé est libre, vide, ou gardée telle quelle par la fiche déjà stockée (`stockee`) : un
// doublon plus ancien n'empêche pas de corriger ses autres champs.
std::optional<std::string> refusCleEnDouble(const TablesServies& tables, const std::string& table,
                                            const nlohmann::json& fiche,
                                            const nlohmann::json* stockee);

}  // namespace tandik
