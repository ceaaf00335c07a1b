#pragma once

#include <string>

namespace tandik {

// Jeton de session : 32 octets de l'aléa cryptographique du système, en 64 chiffres
// hexadécimaux minuscules.
std::string generer_jeton();

}  // namespace tandik
