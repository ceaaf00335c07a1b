import { defineConfig, devices } from '@playwright/test';

// Le client construit (dist/) est servi tel quel, comme une simple page, sur la boucle locale.
// PORT_E2E permet à deux copies de travail de lancer leurs tests en même temps.
const PORT = Number(process.env.PORT_E2E ?? 4173);

/** Chromium de Debian, sans bac à sable ni trafic de fond : repris par les tests qui l'étendent. */
export const ARGUMENTS_CHROMIUM = [
  '--no-sandbox',
  '--disable-gpu',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export default defineConfig({
  testDir: './e2e',
  testMatch: '**/*.e2e.ts',
  fullyParallel: false,
  workers: 1,
  // En CI, une seconde chance signale un test instable (« flaky ») sans bloquer la livraison.
  retries: process.env.CI ? 1 : 0,
  timeout: 60_000,
  expect: { timeout: 15_000 },
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${PORT}/`,
    locale: 'fr-FR',
    trace: 'off',
  },
  projects: [
    {
      name: 'chromium',
      use: {
        ...devices['Desktop Chrome'],
        viewport: { width: 1280, height: 800 },
        launchOptions: {
          executablePath: '/usr/bin/chromium',
          args: ARGUMENTS_CHROMIUM,
        },
      },
    },
  ],
  webServer: {
    command: `npx vite preview --host 127.0.0.1 --port ${PORT} --strictPort`,
    url: `http://127.0.0.1:${PORT}/`,
    reuseExistingServer: false,
    timeout: 60_000,
  },
});
