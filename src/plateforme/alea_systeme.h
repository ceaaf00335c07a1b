// Source d'aléa cryptographique du système d'exploitation.
#pragma once

#include <cstddef>
#include <span>

namespace tandik {

// Remplit la zone ; lève std::system_error si le système ne peut pas fournir d'aléa.
void remplirAleaSysteme(std::span<std::byte> zone);

}  // namespace tandik
