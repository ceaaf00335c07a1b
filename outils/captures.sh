#!/usr/bin/env bash
# Produit les captures des écrans (bureau, téléphone, deux thèmes) dans captures/, pour relecture.
# Ce n'est pas un test : les images ne sont comparées à rien.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
cd "$racine/client"
rm -rf ../captures
npx playwright test --config playwright.relecture.config.ts
echo "Captures écrites dans $racine/captures/"
