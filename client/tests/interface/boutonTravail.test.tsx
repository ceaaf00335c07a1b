// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BoutonTravail, DELAI_PROGRESSION_MS } from '../../src/commun/BoutonTravail';

const bouton = () => document.querySelector<HTMLButtonElement>('[data-testid="b"]')!;
const progression = () => document.querySelector('[data-testid="progression-travail"]');

function afficher(enCours: boolean, clic: () => void, bloque = false) {
  act(() => {
    render(
      <BoutonTravail testId="b" enCours={enCours} bloque={bloque} onClick={clic}>
        Exporter PDF
      </BoutonTravail>,
      document.body,
    );
  });
}

const avancer = (ms: number) =>
  act(() => {
    vi.advanceTimersByTime(ms);
  });

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  render(null, document.body);
  vi.useRealTimers();
});

describe('bouton d’un travail long', () => {
  it('occupé et sans effet au clic pendant le travail, progression passé une seconde', () => {
    const clic = vi.fn();
    afficher(true, clic);
    expect(bouton().getAttribute('aria-busy')).toBe('true');
    expect(bouton().getAttribute('aria-disabled')).toBe('true');
    bouton().click();
    expect(clic).not.toHaveBeenCalled();
    avancer(DELAI_PROGRESSION_MS - 1);
    expect(progression()).toBeNull();
    avancer(1);
    expect(progression()).not.toBeNull();

    afficher(false, clic);
    expect(bouton().hasAttribute('aria-busy')).toBe(false);
    expect(progression()).toBeNull();
    bouton().click();
    expect(clic).toHaveBeenCalledTimes(1);
  });

  it('le travail suivant attend de nouveau une seconde avant sa progression', () => {
    const clic = vi.fn();
    afficher(true, clic);
    avancer(DELAI_PROGRESSION_MS);
    expect(progression()).not.toBeNull();
    afficher(false, clic);
    afficher(true, clic);
    expect(progression()).toBeNull();
    avancer(DELAI_PROGRESSION_MS / 2);
    expect(progression()).toBeNull();
  });

  it('inactif quand un autre travail dure', () => {
    const clic = vi.fn();
    afficher(false, clic, true);
    expect(bouton().disabled).toBe(true);
  });
});
