#!/usr/bin/env bash
# Pièces de src/, du sol vers le haut : un fichier n'inclut que sa pièce et celles d'au-dessous.
# La pièce d'un fichier est le plus long préfixe de la liste ; un dossier absent est refusé.
# Échoue en nommant le fichier, la ligne et la règle.
set -uo pipefail
cd "$(dirname "$0")/.."

pieces=(
  pont
  plateforme
  commandes
  wifi
  wifi/http
  wifi/instantane
  wifi/etat
  wifi/routes
  wifi/serveur
  wifi/pilote
  main
)

# Rang de la pièce qui tient un chemin relatif à src/ ; vide si aucune ne le tient.
rang_de() {
  local chemin=$1 meilleur="" longueur=0 i
  for i in "${!pieces[@]}"; do
    local piece=${pieces[$i]}
    if [[ $chemin == "$piece"/* && ${#piece} -gt $longueur ]]; then
      meilleur=$i
      longueur=${#piece}
    fi
  done
  echo "$meilleur"
}

erreurs=0
while IFS= read -r fichier; do
  relatif=${fichier#src/}
  rang=$(rang_de "$relatif")
  if [ -z "$rang" ]; then
    echo "erreur piece-sans-etage : $fichier — dossier absent de la liste de outils/verifier-etages-hote.sh"
    erreurs=$((erreurs + 1))
    continue
  fi
  while IFS=: read -r ligne inclus; do
    [ -f "src/$inclus" ] || continue
    rangInclus=$(rang_de "$inclus")
    if [ -z "$rangInclus" ] || [ "$rangInclus" -gt "$rang" ]; then
      echo "erreur etage-${pieces[$rang]} : $fichier:$ligne inclut $inclus — « ${pieces[$rang]} » n'inclut que sa pièce et celles d'au-dessous : ${pieces[*]:0:$rang}"
      erreurs=$((erreurs + 1))
    fi
  done < <(grep -n '^#include "' "$fichier" | sed -E 's/^([0-9]+):#include "([^"]+)".*/\1:\2/')
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if [ "$erreurs" -gt 0 ]; then
  echo "$erreurs inclusion(s) hors de l'ordre des pièces de src/." >&2
  exit 1
fi
echo "Pièces de src/ dans leur ordre : ${pieces[*]}"
