#pragma once

#include <cstddef>
#include <functional>

namespace tandik {

// Exécute le travail sur un fil dont la pile a la taille donnée et attend sa fin.
// Rend false si le fil n'a pas pu être créé.
bool executerSurFilAvecPile(std::size_t taillePile, const std::function<void()>& travail);

}  // namespace tandik
