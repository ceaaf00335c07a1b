#!/usr/bin/env bash
# Fuzzing de l'hôte (libFuzzer, clang, AddressSanitizer et UndefinedBehaviorSanitizer) : chaque
# cible tests/fuzz/fuzz_*.cpp part des graines commitées (corpus_<nom>, où chaque entrée qui a un
# jour fait planter l'hôte reste comme fichier de régression).
# Usage : outils/fuzz.sh [secondes par cible=60] [dossier de construction=build]
#         outils/fuzz.sh --rejeu [dossier de construction=build]
# Sans --rejeu, chaque cible tourne le temps donné sur des entrées tirées au hasard, et garde ce
# qu'elle trouve dans la construction. Avec --rejeu (les tests), chaque cible rejoue ses graines
# puis un nombre fixe de mutations d'une graine fixe : deux passages font exactement le même essai.
set -euo pipefail

rejeu=false
if [ "${1:-}" = "--rejeu" ]; then
  rejeu=true
  shift
  duree=0
else
  duree=${1:-60}
  shift || true
fi
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(mkdir -p "${1:-$racine/build}" && cd "${1:-$racine/build}" && pwd)
sortie="$construction/fuzz"

if ! command -v clang++ >/dev/null; then
  echo "clang++ est nécessaire au fuzzing (paquet Debian « clang »)." >&2
  exit 1
fi

if [ ! -f "$sortie/CMakeCache.txt" ]; then
  CXX=clang++ cmake -S "$racine" -B "$sortie" -DTANDIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null
fi
cmake --build "$sortie" -j 2 >/dev/null

for executable in "$sortie"/tests/fuzz/fuzz_*; do
  [ -x "$executable" ] || continue
  cible=$(basename "$executable")
  nom=${cible#fuzz_}
  graines=()
  [ -d "$racine/tests/fuzz/corpus_$nom" ] && graines+=("$racine/tests/fuzz/corpus_$nom")
  options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  [ -f "$racine/tests/fuzz/$nom.dict" ] && options+=(-dict="$racine/tests/fuzz/$nom.dict")
  if $rejeu; then
    # Les entrées trouvées vont dans un dossier vidé à chaque passage : rien d'un passage
    # précédent ne change le suivant.
    corpus="$sortie/rejeu/$nom"
    rm -rf "$corpus"
    options+=(-seed=1 -runs=20000)
    echo "== $cible (rejeu des graines et 20 000 mutations de la graine 1)"
  else
    corpus="$sortie/corpus/$nom"
    options+=(-max_total_time="$duree")
    echo "== $cible ($duree s)"
  fi
  mkdir -p "$corpus"
  (cd "$sortie" && "$executable" "${options[@]}" "$corpus" "${graines[@]}" 2>&1 | tail -n 12)
done
