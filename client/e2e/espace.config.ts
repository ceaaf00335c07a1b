/** Configuration des tests de l'espace module : celle du client, sur un port à part. */
import { fileURLToPath } from 'node:url';
import { defineConfig } from '@playwright/test';
import base from '../playwright.config';

// Un autre port permet de lancer ces tests pendant que d'autres suites tournent.
const PORT = 4179;

export default defineConfig({
  ...base,
  testDir: '.',
  testMatch: /espace.*\.spec\.ts$/,
  outputDir: '/tmp/tandik-espace-resultats',
  use: { ...base.use, baseURL: `http://127.0.0.1:${PORT}/` },
  webServer: {
    command: `npx vite preview --host 127.0.0.1 --port ${PORT} --strictPort`,
    cwd: fileURLToPath(new URL('..', import.meta.url)),
    url: `http://127.0.0.1:${PORT}/`,
    reuseExistingServer: false,
    timeout: 60_000,
  },
});
