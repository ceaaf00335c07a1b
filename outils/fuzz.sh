#!/usr/bin/env bash
# Fuzzing de la lecture et de la répartition des requêtes du serveur Wi-Fi local (libFuzzer,
# clang, AddressSanitizer et UndefinedBehaviorSanitizer).
# Usage : outils/fuzz.sh [secondes=60] [dossier de construction=build]
set -euo pipefail

duree=${1:-60}
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${2:-$racine/build}" && pwd)
sortie="$construction/fuzz"
objets="$sortie/objets"
mkdir -p "$objets" "$sortie/corpus"

if ! command -v clang++ >/dev/null; then
  echo "clang++ est nécessaire au fuzzing (paquet Debian « clang »)." >&2
  exit 1
fi

# La table des fichiers intégrés est produite par la construction CMake.
cmake --build "$construction" --target tandik_coeur -j 2 >/dev/null
table="$construction/table_integree.cpp"

sources=(
  "$racine"/src/wifi/*.cpp
  "$racine"/src/main/contenu_integre.cpp
  "$racine"/src/main/type_contenu.cpp
  "$racine"/src/main/registre_commandes.cpp
  "$racine"/src/commandes/assainir_nom.cpp
  "$racine"/src/plateforme/alea_systeme_linux.cpp
  "$racine"/src/plateforme/sonde_udp_posix.cpp
  "$racine"/src/plateforme/donnees_locales_linux.cpp
  "$racine"/src/plateforme/chemins_linux.cpp
  "$racine"/src/plateforme/ecriture_atomique_posix.cpp
  "$racine"/tests/fuzz/fuzz_requete_wifi.cpp
)
inclusions=(-I"$racine/src/main" -I"$racine/src/commandes" -I"$racine/src/wifi" -I"$racine/src/plateforme")
drapeaux=(-std=c++20 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
  $(pkg-config --cflags libbrotlidec))

# Compile seulement ce qui a changé depuis la dernière fois, deux fichiers à la fois.
compiler() {
  local source=$1 objet=$2
  shift 2
  if [ ! -f "$objet" ] || [ "$source" -nt "$objet" ] || [ -n "$(find "$racine/src" -name '*.h' -newer "$objet" -print -quit)" ]; then
    clang++ "$@" -c "$source" -o "$objet"
  fi
}
objetsListe=()
for source in "${sources[@]}"; do
  objetsListe+=("$objets/$(echo "${source#"$racine"/}" | tr '/' '_').o")
done
# Deux compilations à la fois ; la première erreur arrête le script.
for i in "${!sources[@]}"; do
  compiler "${sources[$i]}" "${objetsListe[$i]}" "${drapeaux[@]}" "${inclusions[@]}" &
  if [ "$(jobs -rp | wc -l)" -ge 2 ]; then wait -n; fi
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n; done
compiler "$table" "$objets/table_integree.o" -std=c++20 -O0 "${inclusions[@]}"

clang++ -fsanitize=fuzzer,address,undefined "${objetsListe[@]}" "$objets/table_integree.o" \
  $(pkg-config --libs libbrotlidec) -pthread -o "$sortie/fuzz_requete_wifi"

cd "$sortie"
exec ./fuzz_requete_wifi -max_total_time="$duree" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$racine/tests/fuzz/requete_wifi.dict" corpus "$racine/tests/fuzz/corpus_requete_wifi"
