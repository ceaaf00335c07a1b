#include <malloc.h>

#include "plateforme/memoire_rendue.h"

namespace tandik {

void rendreGrandsBlocsDesLeurLiberation() {
  // Seuil fixe : sans lui, l'allocateur le relève après chaque grand bloc libéré, et les grands
  // textes suivants, pris sur le tas, n'en sortent plus.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
}

void rendreMemoireLibre() { malloc_trim(0); }

}  // namespace tandik
