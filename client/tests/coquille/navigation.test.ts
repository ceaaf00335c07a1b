import { describe, expect, it } from 'vitest';
import {
  depilerHistorique,
  etapeRetour,
  pousserHistorique,
  type ContexteRetour,
  type EntreeHistorique,
} from '../../src/coquille/historique';

describe("pile de l'historique", () => {
  it('41 navigations distinctes laissent les 40 dernières', () => {
    let pile: EntreeHistorique[] = [];
    let courante: EntreeHistorique = { ecran: 'accueil' };
    for (let i = 1; i <= 41; i += 1) {
      const vers: EntreeHistorique = { ecran: 'module', moduleId: `module${i}` };
      pile = pousserHistorique(pile, courante, vers);
      courante = vers;
    }
    expect(pile).toHaveLength(40);
    expect(pile[0]).toEqual({ ecran: 'module', moduleId: 'module1' });
    expect(pile[39]).toEqual({ ecran: 'module', moduleId: 'module40' });
  });

  it.each([
    [{ ecran: 'module', moduleId: 'module2' }, { ecran: 'module', moduleId: 'module2' }, 0],
    [{ ecran: 'aide' }, { ecran: 'aide', moduleId: '', sousRubrique: '' }, 0],
    [{ ecran: 'module', moduleId: 'module2' }, { ecran: 'module', moduleId: 'module3' }, 1],
    [{ ecran: 'aide' }, { ecran: 'aide', sousRubrique: 'module1' }, 1],
  ] as [EntreeHistorique, EntreeHistorique, number][])(
    '%o → %o empile %i entrée',
    (depuis, vers, ajout) => {
      expect(pousserHistorique([], depuis, vers)).toHaveLength(ajout);
    },
  );
});

describe('Retour', () => {
  const libre: ContexteRetour = {
    calendrierOuvert: false,
    navigationEnAttente: false,
    modaleSauvegardeOuverte: false,
    conflitsEnAttente: false,
    menuOuvert: false,
  };

  it.each([
    [{ calendrierOuvert: true, navigationEnAttente: true, menuOuvert: true }, 'fermer-calendrier'],
    [{ navigationEnAttente: true, modaleSauvegardeOuverte: true }, 'abandonner-navigation'],
    [{ modaleSauvegardeOuverte: true, conflitsEnAttente: true }, 'fermer-sauvegarde'],
    [{ conflitsEnAttente: true, menuOuvert: true }, 'vider-conflits'],
    [{ menuOuvert: true }, 'fermer-menus'],
    [{}, 'espace-module'],
  ] as [Partial<ContexteRetour>, string][])('%o → %s', (etat, etape) => {
    expect(etapeRetour({ ...libre, ...etat })).toBe(etape);
  });

  it('module2 puis module3 : deux Retour ramènent à module2 puis au tableau de bord', () => {
    let pile: EntreeHistorique[] = [];
    const accueil: EntreeHistorique = { ecran: 'accueil' };
    const m2: EntreeHistorique = { ecran: 'module', moduleId: 'module2' };
    const m3: EntreeHistorique = { ecran: 'module', moduleId: 'module3' };
    pile = pousserHistorique(pile, accueil, m2);
    pile = pousserHistorique(pile, m2, m3);
    let r = depilerHistorique(pile, m3);
    expect(r.destination).toEqual(m2);
    r = depilerHistorique(r.pile, m2);
    expect(r.destination).toEqual(accueil);
    expect(depilerHistorique(r.pile, accueil).destination).toBeNull();
  });

  it.each([
    [
      { ecran: 'aide', sousRubrique: 'module1' },
      { ecran: 'aide', moduleId: undefined },
    ],
    [{ ecran: 'journal' }, { ecran: 'accueil' }],
    [{ ecran: 'accueil' }, null],
  ] as [EntreeHistorique, EntreeHistorique | null][])(
    'pile vide depuis %o → %o',
    (courante, destination) => {
      expect(depilerHistorique([], courante).destination).toEqual(destination);
    },
  );
});
