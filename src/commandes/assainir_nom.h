// Nom de dossier ou de fichier sûr, sans séparateur ni remontée possible.
#pragma once

#include <string>
#include <string_view>

namespace tandik {

// Ne garde que lettres et chiffres ASCII, espace, « _ », « - » et « . » ; rend `defaut` si le
// résultat est vide ou contient encore « .. ».
std::string assainir_nom(std::string_view texte, std::string_view defaut);

}  // namespace tandik
