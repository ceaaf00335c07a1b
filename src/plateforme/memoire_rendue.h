#pragma once

namespace tandik {

// Rend au système la mémoire libérée que l'allocateur garde encore : après le remplacement d'un
// instantané de plusieurs mégaoctets, les milliers de petits blocs libérés ne seraient sinon
// jamais rendus, et la mémoire du processus croîtrait à chaque envoi.
void rendreMemoireLibre();

}  // namespace tandik
