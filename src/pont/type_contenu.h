#pragma once

#include <string>
#include <string_view>

namespace tandik {

// Type de contenu HTTP d'après la terminaison (sans tenir compte de la casse) du nom de fichier.
std::string typeContenu(std::string_view nomFichier);

}  // namespace tandik
