import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';
import { infosApplication } from './src/noyau/infosApplication';

// La description et l'écran d'attente de la page reprennent les constantes du produit : une seule source.
function finaliteDansLaPage(): Plugin {
  return {
    name: 'tandik-finalite',
    transformIndexHtml: (html) =>
      html.replace('%FINALITE%', infosApplication.finalite).replace('%NOM%', infosApplication.nom),
  };
}

export default defineConfig({
  base: './',
  plugins: [finaliteDansLaPage()],
  esbuild: { jsx: 'automatic', jsxImportSource: 'preact' },
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    modulePreload: false,
    reportCompressedSize: false,
  },
  // Le rendu PDF tourne dans un travailleur qui charge pdfmake à la demande (plusieurs morceaux).
  worker: { format: 'es' },
  server: { port: 5173, strictPort: true, host: '127.0.0.1' },
  // Les tests ouvrent aussi la page sous un nom hors contexte sécurisé, mené vers 127.0.0.1.
  preview: { allowedHosts: ['bureau.test'] },
  test: {
    environment: 'node',
    include: ['tests/**/*.test.ts', 'tests/**/*.test.tsx'],
    // Le calcul d'empreintes sans crypto.subtle charge le module WebAssembly compilé ici.
    globalSetup: ['wasm/construire.mjs'],
    // Les tests qui chargent pdfmake ou lancent des outils externes dépassent 5 s sur une machine
    // chargée : la limite protège d'un test bloqué, elle ne mesure pas la vitesse.
    testTimeout: 30_000,
  },
});
