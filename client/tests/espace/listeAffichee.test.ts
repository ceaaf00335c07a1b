import { describe, expect, it } from 'vitest';
import { chiffresCles, decompteListe } from '../../src/espace/chiffresCles';
import {
  listeAffichee,
  triApresClic,
  TOUS,
  type CriteresListe,
} from '../../src/espace/listeAffichee';
import { normaliser } from '../../src/commun/normalisation';
import { exemplesDe, ficheReelle, moduleParId } from './fichesDeTest';

const criteres = (partiel: Partial<CriteresListe> = {}): CriteresListe => ({
  recherche: '',
  filtreStatut: TOUS,
  triColonne: '',
  triSens: 'asc',
  ...partiel,
});

describe('normalisation de la recherche', () => {
  it.each([
    ['  Entrepôt ', 'entrepot'],
    ["Chef d'ÉQUIPE", "chef d'equipe"],
    ['Ça', 'ca'],
    ['', ''],
  ])('« %s » → « %s »', (texte, attendu) => expect(normaliser(texte)).toBe(attendu));
});

describe('recherche et filtre', () => {
  const module1 = moduleParId('module1');
  const exemples = exemplesDe('module1');
  const matricules = (recherche: string, filtreStatut = TOUS) =>
    listeAffichee(module1, exemples, criteres({ recherche, filtreStatut })).map(
      (f) => f.matricule_rh,
    );

  it.each([
    ['entrepot', ['DAD-2026-003']],
    ['equipe', ['DAD-2026-002']],
    ['ex-module1', ['DAD-2026-001', 'DAD-2026-002', 'DAD-2026-003']],
    ['ex-module1-2', ['DAD-2026-002']],
    ['2026-11-28', ['DAD-2026-001', 'DAD-2026-002', 'DAD-2026-003']],
    ['true', ['DAD-2026-001', 'DAD-2026-002', 'DAD-2026-003']],
    ['420000', ['DAD-2026-001']],
    ['aucune fiche', []],
  ])('« %s »', (recherche, attendu) => expect(matricules(recherche)).toEqual(attendu));

  it('le filtre de statut garde les valeurs exactes', () => {
    expect(matricules('', 'Actif')).toEqual(['DAD-2026-001', 'DAD-2026-002']);
    expect(matricules('', 'Période essai')).toEqual(['DAD-2026-003']);
  });
});

describe('tri', () => {
  const module1 = moduleParId('module1');
  const exemples = exemplesDe('module1');
  const ordre = (triColonne: string, triSens: 'asc' | 'desc', filtreStatut = TOUS) =>
    listeAffichee(module1, exemples, criteres({ triColonne, triSens, filtreStatut })).map(
      (f) => f.matricule_rh,
    );

  it.each([
    ['date_embauche', 'asc', ['DAD-2026-001', 'DAD-2026-002', 'DAD-2026-003']],
    ['date_embauche', 'desc', ['DAD-2026-003', 'DAD-2026-002', 'DAD-2026-001']],
    ['reste_a_payer', 'asc', ['DAD-2026-003', 'DAD-2026-001', 'DAD-2026-002']],
    ['poste', 'asc', ['DAD-2026-003', 'DAD-2026-002', 'DAD-2026-001']],
    ['', 'asc', ['DAD-2026-001', 'DAD-2026-002', 'DAD-2026-003']],
  ] as const)('%s %s', (colonne, sens, attendu) => expect(ordre(colonne, sens)).toEqual(attendu));

  it('filtre « Actif » puis nom : A à Z puis Z à A au second clic', () => {
    const premier = triApresClic('date_embauche', 'desc', 'nom_complet');
    expect(premier).toEqual({ triColonne: 'nom_complet', triSens: 'asc' });
    const second = triApresClic(premier.triColonne, premier.triSens, 'nom_complet');
    expect(second.triSens).toBe('desc');
    const noms = (sens: 'asc' | 'desc') =>
      listeAffichee(
        module1,
        exemples.map((f, i) => ({ ...f, nom_complet: ['Zoé Bâ', 'Émile Kana', 'Alice'][i] })),
        criteres({ filtreStatut: 'Actif', triColonne: 'nom_complet', triSens: sens }),
      ).map((f) => f.nom_complet);
    expect(noms('asc')).toEqual(['Émile Kana', 'Zoé Bâ']);
    expect(noms('desc')).toEqual(['Zoé Bâ', 'Émile Kana']);
  });

  it('tri stable : à égalité, l’ordre reçu est gardé ; un vide compte 0', () => {
    const module4 = moduleParId('module4');
    const fiches = exemplesDe('module4').map((f, i) => ({ ...f, quantite: i === 1 ? '' : 1 }));
    const tries = listeAffichee(
      module4,
      fiches,
      criteres({ triColonne: 'quantite', triSens: 'asc' }),
    );
    expect(tries.map((f) => f.numero_bulletin)).toEqual([
      'BUL-DAD-302',
      'BUL-DAD-301',
      'BUL-DAD-303',
    ]);
  });
});

describe('chiffres clés et décompte', () => {
  const module1 = moduleParId('module1');
  const reelle = ficheReelle('module1', {
    matricule_rh: 'R-1',
    nom_complet: 'Réel',
    montant_attendu: 100000,
    montant_verse: 10000,
    statut: 'Actif',
  });

  it.each([
    ['module1', ['80 000', '960 000', 2, 3]],
    ['module2', ['66 000', '974 000', 1, 3]],
    ['module3', ['0', 2, 3]],
    ['module4', ['974 000', '30 000', 2, 3]],
    ['module5', ['270 000', 2, 3]],
  ])('exemples seuls de %s', (id, attendus) => {
    const valeurs = chiffresCles(moduleParId(id), exemplesDe(id)).map((c) =>
      c.estMontant ? c.valeur.toLocaleString('fr-FR').replace(/\s/g, ' ') : c.valeur,
    );
    expect(valeurs).toEqual(attendus);
  });

  it('avec une fiche réelle, seuls les non-exemples comptent', () => {
    const valeurs = chiffresCles(module1, [...exemplesDe('module1'), reelle]).map((c) => c.valeur);
    expect(valeurs).toEqual([10000, 90000, 1, 1]);
  });

  it.each([
    [[], true, false, '0 élément'],
    [exemplesDe('module1').slice(0, 1), true, false, '1 élément (exemples)'],
    [exemplesDe('module1'), false, false, '3 éléments (exemples) · Lecture seule'],
    [[...exemplesDe('module1'), reelle], true, false, '4 éléments'],
    [
      exemplesDe('module1'),
      false,
      true,
      'Liste incomplète\u00a0: 3 éléments lu(s), la lecture des autres a échoué · Lecture seule',
    ],
  ] as const)('décompte %#', (fiches, peutEcrire, interrompue, attendu) => {
    expect(decompteListe(fiches, peutEcrire, interrompue)).toBe(attendu);
  });
});
