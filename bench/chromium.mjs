// Chromium de Debian sans tête, piloté par playwright-core (celui du client), comme en test.
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const requireClient = createRequire(
  fileURLToPath(new URL('../client/package.json', import.meta.url)),
);
const { chromium } = requireClient('playwright-core');

/** argumentsEnPlus : par exemple une règle de résolution qui mène un nom vers 127.0.0.1. */
export function lancerChromium(argumentsEnPlus = []) {
  return chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      ...argumentsEnPlus,
    ],
  });
}
