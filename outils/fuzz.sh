#!/usr/bin/env bash
# Fuzzing de l'hôte (libFuzzer, clang, AddressSanitizer et UndefinedBehaviorSanitizer) : chaque
# cible tests/fuzz/fuzz_*.cpp tourne le temps donné.
# Usage : outils/fuzz.sh [secondes par cible=60] [dossier de construction=build]
set -euo pipefail

duree=${1:-60}
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(mkdir -p "${2:-$racine/build}" && cd "${2:-$racine/build}" && pwd)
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
  corpus="$sortie/corpus/$nom"
  mkdir -p "$corpus"
  graines=()
  [ -d "$racine/tests/fuzz/corpus_$nom" ] && graines+=("$racine/tests/fuzz/corpus_$nom")
  options=(-max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1)
  [ -f "$racine/tests/fuzz/$nom.dict" ] && options+=(-dict="$racine/tests/fuzz/$nom.dict")
  echo "== $cible ($duree s)"
  (cd "$sortie" && "$executable" "${options[@]}" "$corpus" "${graines[@]}" 2>&1 | tail -n 12)
done
