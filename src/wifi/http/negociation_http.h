// Négociation d'une réponse avec l'appareil : encodage accepté (Accept-Encoding) et validation
// conditionnelle (If-None-Match).
#pragma once

#include <string_view>

namespace tandik {

enum class Encodage { Aucun, Gzip, Brotli };

// Vrai si l'en-tête Accept-Encoding nomme ce codage sans lui donner le poids « q=0 ».
bool encodageAccepte(std::string_view acceptEncoding, Encodage encodage);

// Brotli si l'en-tête l'accepte, sinon gzip, sinon aucun ; un codage de poids « q=0 » est refusé.
Encodage encodagePrefere(std::string_view acceptEncoding);

// Valeur de Content-Encoding, vide pour Aucun.
std::string_view nomEncodage(Encodage encodage);

// Vrai si la liste If-None-Match désigne l'étiquette (comparaison faible : « W/ » ignoré) ou
// vaut « * ».
bool etiquetteCorrespond(std::string_view ifNoneMatch, std::string_view etiquette);

}  // namespace tandik
