// Petites opérations sur les textes reçus du réseau.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tandik {

// Remplace chaque séquence UTF-8 invalide (sous-partie maximale) par U+FFFD.
std::string reparerUtf8(std::string_view octets);
// Même réparation sur place : un texte déjà valide (le cas courant) n'est pas recopié.
void reparerUtf8EnPlace(std::string& texte);

// Les `maximum` premiers caractères d'un texte UTF-8 valide.
std::string premiersCaracteres(std::string_view texte, std::size_t maximum);

// Décodage d'URL : « + » devient une espace, « % » suivi de deux chiffres hexadécimaux devient
// l'octet ; les autres « % » restent. Le résultat est un texte UTF-8 réparé.
std::string decoderUrl(std::string_view texte);

// Sans les blancs ASCII des deux bouts.
std::string_view rogner(std::string_view texte);

// Minuscules des lettres ASCII, latines accentuées (Latin-1 et Latin étendu A).
std::string minuscules(std::string_view texte);

// Égalité qui examine chaque octet de deux textes de même longueur, sans s'arrêter au premier
// écart : la durée ne dit pas combien de caractères de tête étaient justes.
bool egauxTempsConstant(std::string_view a, std::string_view b);

}  // namespace tandik
