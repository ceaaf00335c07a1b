// Décodage du contenu des fichiers transmis par la page en Base64.
#pragma once

#include <string_view>
#include <vector>

namespace tandik {

// Alphabet standard ; blancs ignorés, « = » final facultatif et fin du décodage, bits restants
// abandonnés. Lève ErreurCommande("Caractère base64 invalide") sur tout autre caractère.
std::vector<unsigned char> decoder_base64(std::string_view texte);

}  // namespace tandik
