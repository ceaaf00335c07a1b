#pragma once

namespace tandik {

// À appeler au démarrage : tout grand bloc (un instantané reçu, son texte d'argument) est rendu
// au système dès sa libération, au lieu de rester dans le tas de l'allocateur.
void rendreGrandsBlocsDesLeurLiberation();

// Rend au système la mémoire libérée que l'allocateur garde encore : après le remplacement d'un
// instantané de plusieurs mégaoctets, les milliers de petits blocs libérés ne seraient sinon
// jamais rendus, et la mémoire du processus croîtrait à chaque envoi.
void rendreMemoireLibre();

}  // namespace tandik
