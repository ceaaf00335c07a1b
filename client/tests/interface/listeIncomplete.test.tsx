// @vitest-environment happy-dom
/** Une liste dont la lecture complète échoue après les premières fiches le dit, sans total faux. */
import { render } from 'preact';
import { afterEach, expect, it } from 'vitest';
import type { SourceDonnees } from '../../src/donnees/sourceDonnees';
import { Application } from '../../src/interface/Application';
import { sourceMemoire } from '../donnees/sourceMemoire';
import { attendre, demarrerAvecExemples, element, viderPage } from './pageDom';

afterEach(viderPage);

/** Les premières fiches se lisent ; la lecture complète, une fois la panne posée, échoue après elles. */
function sourceEnPanne(): { donnees: SourceDonnees; tomberEnPanne: () => void } {
  const saine = sourceMemoire();
  let panne = false;
  let servir = () => {};
  const premieresServies = new Promise<void>((r) => (servir = r));
  return {
    donnees: {
      ...saine,
      async lirePremieresFiches(table, formation, nombre) {
        const lues = await saine.lirePremieresFiches(table, formation, nombre);
        // L'échec arrive après que l'écran a peint ces premières fiches.
        setTimeout(servir);
        return lues;
      },
      async lireFiches(table, formation) {
        if (!panne) return saine.lireFiches(table, formation);
        await premieresServies;
        throw new Error('disque illisible');
      },
    },
    tomberEnPanne: () => {
      panne = true;
    },
  };
}

it('le décompte dit que la liste est incomplète et les chiffres clés ne montrent pas de total', async () => {
  const { donnees, tomberEnPanne } = sourceEnPanne();
  render(<Application donnees={donnees} />, document.body);
  await demarrerAvecExemples();
  await attendre(
    () => !document.querySelector('[data-testid="charger-exemples-accueil"]'),
    'exemples chargés',
  );

  tomberEnPanne();
  (await element('nav-module1')).click();
  const decompte = () => document.querySelector('[data-testid="decompte-module1"]')?.textContent;
  await attendre(() => decompte()?.startsWith('Liste incomplète'), 'décompte incomplet');
  expect(decompte()).toBe(
    'Liste incomplète\u00a0: 3 éléments lu(s), la lecture des autres a échoué',
  );
  const chiffres = [...document.querySelectorAll('[data-testid="chiffre-cle"]')];
  expect(chiffres.length).toBeGreaterThan(0);
  for (const chiffre of chiffres) expect(chiffre.textContent).toContain('—');
  expect(document.body.textContent).toContain(
    'Lecture des données impossible\u00a0: disque illisible',
  );
}, 20_000);
