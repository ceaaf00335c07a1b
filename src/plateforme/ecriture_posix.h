// Outils communs des écritures de fichiers POSIX.
#pragma once

#include <span>

namespace tandik {

// Lève std::system_error avec errno pour l'opération nommée.
[[noreturn]] void leverErreurSysteme(const char* operation);

// Écrit tout le contenu, en reprenant après une interruption ; lève std::system_error.
void ecrireTout(int descripteur, std::span<const unsigned char> contenu);

}  // namespace tandik
