#!/usr/bin/env bash
# Le paquet Debian vu de l'extérieur : construit, validé, installé dans une racine vierge (la
# machine de test n'est pas modifiée), lancé depuis son entrée de menu sous Xvfb, puis retiré
# sans rien laisser, les données de l'utilisateur intactes.
# Usage : verifier_paquet.sh DOSSIER_DE_CONSTRUCTION
set -euo pipefail
construction=$(cd "$1" && pwd)
id=cg.rodarev.rezurav-ed
titre="TANDIK Rodarev OD Aze"
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
echec() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

echo "== Construction du paquet"
cpack --config "$construction/CPackConfig.cmake" -B "$travail/sortie" >"$travail/cpack.log" ||
  { cat "$travail/cpack.log"; echec "cpack"; }
deb=$(echo "$travail"/sortie/*.deb)
[ -f "$deb" ] || echec "aucun .deb produit"

echo "== lintian (erreurs refusées, avertissements affichés)"
lintian --fail-on error --display-info "$deb" || echec "lintian signale une erreur"

echo "== Contenu"
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$travail/contenu"
grep -v '^/usr/' "$travail/contenu" | grep -v '^/$' && echec "fichier hors de /usr"
grep -q pilote_wifi "$travail/contenu" && echec "le pilote du serveur local est dans le paquet"
attendus=(/usr/bin/tandik "/usr/share/applications/$id.desktop" "/usr/share/metainfo/$id.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$id.svg" /usr/share/doc/tandik/copyright)
for taille in 16 22 24 32 48 64 128 256 512; do
  attendus+=("/usr/share/icons/hicolor/${taille}x${taille}/apps/$id.png")
done
for fichier in "${attendus[@]}"; do
  grep -qxF "$fichier" "$travail/contenu" || echec "$fichier manque au paquet"
done
dependances=$(dpkg-deb --field "$deb" Depends)
echo "Dépendances : $dependances"
[[ $dependances == *libwebkit2gtk-4.1-0* && $dependances == *libc6* ]] ||
  echec "dépendances non déduites des bibliothèques liées"
apt-get install --simulate --quiet=2 "$deb" >/dev/null || echec "dépendances introuvables dans Debian"

echo "== Installation dans une racine vierge"
racine=$travail/racine
mkdir -p "$racine/var/lib/dpkg/info" "$racine/var/lib/dpkg/updates" "$racine/var/lib/dpkg/triggers"
touch "$racine/var/lib/dpkg/status" "$racine/var/lib/dpkg/available"
# Les bibliothèques sont celles de la machine : seule la vérification ci-dessus les concerne.
dpkg --root="$racine" --force-depends --install "$deb" >"$travail/dpkg.log" 2>&1 ||
  { cat "$travail/dpkg.log"; echec "installation par dpkg"; }
if readelf --sections "$racine/usr/bin/tandik" | grep -q '\.debug_info'; then
  echec "exécutable installé non allégé de ses symboles de débogage"
fi
desktop-file-validate "$racine/usr/share/applications/$id.desktop" || echec "entrée de menu invalide"
appstreamcli validate --no-net "$racine/usr/share/metainfo/$id.metainfo.xml" ||
  echec "métadonnées AppStream invalides"

echo "== Lancement depuis l'entrée de menu, sous Xvfb"
entree=$racine/usr/share/applications/$id.desktop
commande=$(sed -n 's/^Exec=//p' "$entree" | awk '{print $1}')
classe=$(sed -n 's/^StartupWMClass=//p' "$entree")
export HOME=$travail/maison XDG_DATA_HOME=$travail/maison/donnees
mkdir -p "$XDG_DATA_HOME"
cat >"$travail/fenetre.sh" <<FIN
"$racine/usr/bin/$commande" 2>"$travail/programme.log" &
echo \$! >"$travail/pid"
for _ in \$(seq 300); do
  if xwininfo -root -tree | grep -F '"$titre": ("' >"$travail/fenetre"; then
    sleep 2
    break
  fi
  sleep 0.2
done
kill \$(cat "$travail/pid")
FIN
xvfb-run -a bash "$travail/fenetre.sh"
[ -s "$travail/fenetre" ] || { cat "$travail/programme.log"; echec "aucune fenêtre « $titre »"; }
cat "$travail/fenetre"
grep -qF "(\"$classe\" \"$classe\")" "$travail/fenetre" ||
  echec "la classe de la fenêtre ne correspond pas à StartupWMClass=$classe"
[ -d "$XDG_DATA_HOME/$id" ] || echec "le programme n'a pas créé ses données"
# Les journaux transitoires de SQLite (-wal, -shm) disparaissent quand les processus de WebKit,
# encore en fin de course après la fermeture, referment la base : ils ne comptent pas.
donnees_utilisateur() { find "$XDG_DATA_HOME" -type f ! -name '*-wal' ! -name '*-shm' | sort; }
donnees_utilisateur >"$travail/donnees-avant"

echo "== Retrait"
dpkg --root="$racine" --remove tandik >"$travail/dpkg.log" 2>&1 ||
  { cat "$travail/dpkg.log"; echec "retrait par dpkg"; }
# Hors de la base de dpkg, la racine doit être revenue vide.
restes=$(find "$racine" -path "$racine/var/lib/dpkg" -prune -o -not -type d -print)
[ -z "$restes" ] || echec "fichiers laissés par le retrait : $restes"
donnees_utilisateur | diff "$travail/donnees-avant" - ||
  echec "le retrait a touché aux données de l'utilisateur"
echo "Paquet vérifié : $(basename "$deb")"
