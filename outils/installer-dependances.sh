#!/usr/bin/env bash
# Installe, seulement s'ils manquent, les paquets Debian nécessaires.
# Usage : installer-dependances.sh [execution|paquet|tests]
set -euo pipefail

# GoogleTest dès la construction ordinaire : la configuration CMake inclut toujours les tests.
# clang et lld compilent le calcul d'empreintes du client en WebAssembly.
paquets=(build-essential cmake pkg-config libwebkit2gtk-4.1-dev libgtk-3-dev nlohmann-json3-dev
  libbrotli-dev clang-format libgtest-dev clang lld)
# Construction du paquet Debian : dépendances déduites par dpkg-shlibdeps, icônes dessinées.
paquet_debian=(dpkg-dev librsvg2-bin)
case "${1:-execution}" in
paquet) paquets+=("${paquet_debian[@]}") ;;
tests)
  paquets+=(xvfb xauth webkit2gtk-driver chromium clang-tidy wrk qpdf poppler-utils python3
    python3-cryptography zbar-tools "${paquet_debian[@]}" lintian desktop-file-utils appstream x11-utils)
  ;;
esac

manquants=()
for paquet in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q 'install ok installed' ||
    manquants+=("$paquet")
done
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  manquants+=(nodejs npm)
fi

if [ "${#manquants[@]}" -gt 0 ]; then
  echo "Installation des paquets manquants : ${manquants[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${manquants[@]}"
fi

version_node=$(node -p 'process.versions.node')
if ! node -e 'const [a,b]=process.versions.node.split(".").map(Number);process.exit(a>20||(a===20&&b>=19)?0:1)'; then
  echo "Node.js $version_node est trop ancien : la construction du client demande Node.js 20.19 ou plus récent." >&2
  exit 1
fi
