#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tandik {

inline constexpr std::size_t kProfondeurJsonMax = 512;

// Corps JSON d'une requête ; un corps illisible, ou imbriqué au-delà de kProfondeurJsonMax
// niveaux (sa copie et son écriture récursives épuiseraient la pile), vaut un objet vide.
nlohmann::json lireCorpsJson(std::string_view corps);

}  // namespace tandik
