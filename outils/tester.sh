#!/usr/bin/env bash
# Lance toutes les vérifications et tous les tests ; échoue si l'un d'eux échoue,
# après les avoir tous lancés.
set -uo pipefail
# Résumés des lanceurs sans codes de couleur, lisibles dans les journaux de CI.
export NO_COLOR=1
construction=${1:-build}
racine=$(cd "$(dirname "$0")/.." && pwd)
cd "$racine"
echecs=()

echo "== Format C++ (clang-format)"
find src tests outils bench client/wasm -name '*.cpp' -o -name '*.h' -o -name '*.c' | xargs clang-format --dry-run -Werror ||
  echecs+=("format C++")

echo "== Format TypeScript et CSS (Prettier)"
(cd client && npx prettier --check --log-level warn . ../bench ../tests) || echecs+=("format TypeScript")

echo "== Vérification des types (TypeScript)"
(cd client && npx tsc --noEmit -p .) || echecs+=("types TypeScript")

echo "== Analyse statique du client (ESLint)"
(cd client && npx eslint .) || echecs+=("ESLint")

echo "== Étages du client (dependency-cruiser)"
(cd client && npm run -s etages) || echecs+=("étages du client")

echo "== Pièces de l'hôte (inclusions)"
bash outils/verifier-etages-hote.sh || echecs+=("pièces de l'hôte")

echo "== Analyse statique de l'hôte (clang-tidy)"
run-clang-tidy -p "$construction" -j 2 -quiet "$racine/src/" >"$construction/clang-tidy.txt" 2>&1 ||
  { grep -E "(warning|error):" "$construction/clang-tidy.txt"; echecs+=("clang-tidy"); }

echo "== Tests de l'hôte (CTest)"
(cd "$construction" && ctest --output-on-failure -j 2) || echecs+=("CTest")

echo "== Tests du client (Vitest)"
(cd client && npx vitest run) || echecs+=("Vitest")

if compgen -G "client/e2e/*.e2e.ts" >/dev/null; then
  echo "== Tests de bout en bout dans Chromium (Playwright)"
  (cd client && npx playwright test) || echecs+=("Playwright")
fi

if [ "${#echecs[@]}" -gt 0 ]; then
  echo "Échec : ${echecs[*]}" >&2
  exit 1
fi
