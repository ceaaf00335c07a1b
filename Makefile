# Deux commandes suffisent : « make run » lance l'application, « make test » lance tous les tests ;
# « make paquet » construit le paquet Debian à installer.
SHELL := /bin/bash
CONSTRUCTION := build
SOURCES_CLIENT := $(shell find client/src client/public -type f 2>/dev/null) \
	client/wasm/pbkdf2.c client/wasm/construire.mjs client/index.html client/vite.config.ts client/tsconfig.json client/package.json

.PHONY: run test paquet format fuzz bench captures dependances dependances-tests dependances-paquet hote client

run: dependances client hote
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "Aucun affichage graphique : lancez « xvfb-run -a make run » pour ouvrir la fenêtre sur un écran virtuel." >&2; \
	  exit 1; \
	fi
	./$(CONSTRUCTION)/tandik

test: dependances-tests client hote
	@bash outils/tester.sh $(CONSTRUCTION)

# Le paquet reprend la construction courante (allégée de ses symboles à l'installation) :
# aucune seconde compilation. La configuration est relancée pour voir les outils installés.
paquet: dependances-paquet client
	cmake -S . -B $(CONSTRUCTION) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(CONSTRUCTION) -j 2 --target tandik fichiers_paquet
	cd $(CONSTRUCTION) && cpack -G DEB
	@echo "Paquet prêt : $$(ls $(CONSTRUCTION)/tandik_*.deb) — installez-le avec « apt install ./$$(ls $(CONSTRUCTION)/tandik_*.deb) »"

format: client/node_modules/.installe
	find src tests outils bench client/wasm -name '*.cpp' -o -name '*.h' -o -name '*.c' | xargs clang-format -i
	cd client && npx prettier --write . ../bench ../tests

bench: dependances-tests client hote
	xvfb-run -a node bench/hote.mjs $(CONSTRUCTION)/tandik
	node bench/noyau/executer.mjs
	node bench/espace.mjs
	node bench/documents.mjs
	node bench/sauvegarde.mjs
	node bench/empreintes/executer.mjs
	node bench/wifi.mjs $(CONSTRUCTION)/src/wifi/pilote_wifi
	node bench/wifi_connexions.mjs $(CONSTRUCTION)/src/wifi/pilote_wifi
	node bench/telephone.mjs $(CONSTRUCTION)/src/wifi/pilote_wifi
	node bench/wifi_attaques.mjs $(CONSTRUCTION)/src/wifi/pilote_wifi
	node bench/partage.mjs $(CONSTRUCTION)/src/wifi/pilote_wifi
	xvfb-run -a node bench/fenetre.mjs $(CONSTRUCTION)/tandik
	xvfb-run -a node bench/echeances.mjs $(CONSTRUCTION)/tandik
	xvfb-run -a node bench/soldes.mjs $(CONSTRUCTION)/tandik
	xvfb-run -a node bench/import_apercu.mjs $(CONSTRUCTION)/tandik
	node bench/bulletins_mois.mjs

captures: dependances-tests client
	bash outils/captures.sh

fuzz: dependances-tests
	bash outils/fuzz.sh 60

dependances:
	@bash outils/installer-dependances.sh execution

dependances-tests:
	@bash outils/installer-dependances.sh tests

dependances-paquet:
	@bash outils/installer-dependances.sh paquet

client: dist/index.html

client/node_modules/.installe: client/package-lock.json
	cd client && npm ci --no-audit --no-fund
	touch $@

dist/index.html: client/node_modules/.installe $(SOURCES_CLIENT)
	cd client && npm run build

hote: $(CONSTRUCTION)/CMakeCache.txt
	cmake --build $(CONSTRUCTION) -j 2

$(CONSTRUCTION)/CMakeCache.txt:
	cmake -S . -B $(CONSTRUCTION) -DCMAKE_BUILD_TYPE=RelWithDebInfo
