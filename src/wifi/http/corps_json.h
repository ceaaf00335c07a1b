#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tandik {

// Corps JSON d'une requête ; un corps illisible, ou imbriqué au-delà de la profondeur
// maximale (sa copie et son écriture récursives épuiseraient la pile), vaut un objet vide.
nlohmann::json lireCorpsJson(std::string_view corps);

}  // namespace tandik
