#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tandik {

// Corps JSON d'une requête ; un corps illisible, imbriqué au-delà de la profondeur maximale (sa
// copie et son écriture récursives épuiseraient la pile) ou de plus de valeurs que permis (son
// arbre prendrait des dizaines de fois sa taille) vaut un objet vide, sans arbre construit.
nlohmann::json lireCorpsJson(std::string_view corps);

}  // namespace tandik
