import { defineConfig } from '@playwright/test';
import configuration from './playwright.config';

// Captures d'écrans pour relecture humaine, hors des tests : rien n'y est comparé.
export default defineConfig({
  ...configuration,
  testDir: './relecture',
  testMatch: '**/*.capture.ts',
  outputDir: '../captures',
  retries: 0,
});
