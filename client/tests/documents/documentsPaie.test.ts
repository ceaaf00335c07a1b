import { describe, expect, it } from 'vitest';
import { bulletinsDuMois, moisDisponibles } from '../../src/documents/bulletinsDuMois';
import { decrireBulletin } from '../../src/documents/decrireBulletin';
import { construireDefinitionPdfParties } from '../../src/documents/definitionPdf';
import { decrireDossierSalarie } from '../../src/documents/dossierSalarie';
import {
  decrireLivrePaie,
  LIGNES_PAR_PAGE_LIVRE,
  lignesCsvLivre,
  totauxLivre,
} from '../../src/documents/livrePaie';
import { lireMois } from '../../src/documents/periodeMois';
import { STATUT_ANNULE } from '../../src/noyau/formules';
import type { Fiche } from '../../src/noyau/fiche';
import { formaterMontant } from '../../src/noyau/montants';
import { structureParDefaut } from '../../src/noyau/structure';
import { exemplesDe, ficheReelle, moduleParId } from '../espace/fichesDeTest';

const paie = moduleParId('module4');
const dossiers = moduleParId('module1');
const structure = structureParDefaut();
const NOVEMBRE = { annee: 2026, mois: 11 };

let numero = 0;
const bulletin = (valeurs: Record<string, unknown>): Fiche =>
  ficheReelle('module4', {
    numero_bulletin: `BUL-${++numero}`,
    date_paie: '28/11/2026',
    periode: 'Novembre 2026',
    quantite: 1,
    prix_unitaire: 100_000,
    montant_verse: 90_000,
    ...valeurs,
  });

describe('mois de paie lu dans la période', () => {
  it.each([
    ['Novembre 2026', { annee: 2026, mois: 11 }],
    ['  décembre 2026 ', { annee: 2026, mois: 12 }],
    ['DECEMBRE 2026', { annee: 2026, mois: 12 }],
    ['11/2026', { annee: 2026, mois: 11 }],
    ['2027-01', { annee: 2027, mois: 1 }],
    ['13e Mois / Prime', null],
    ['Solde tout compte', null],
    ['Novembre', null],
    ['13/2026', null],
    ['', null],
    [undefined, null],
  ])('« %s »', (texte, attendu) => {
    expect(lireMois(texte)).toEqual(attendu);
  });
});

describe('bulletins d’un mois', () => {
  const fiches = [
    bulletin({ matricule_rh: 'DAD-10', numero_bulletin: 'B-3' }),
    bulletin({ matricule_rh: 'DAD-2', numero_bulletin: 'B-2' }),
    bulletin({ matricule_rh: 'DAD-10', numero_bulletin: 'B-1' }),
    bulletin({ matricule_rh: 'DAD-1', periode: 'Décembre 2026', numero_bulletin: 'B-DEC' }),
    bulletin({ matricule_rh: 'DAD-3', periode: '13e Mois / Prime', numero_bulletin: 'B-PRIME' }),
    bulletin({
      matricule_rh: 'DAD-4',
      periode: 'Solde tout compte',
      date_paie: '05/12/2026',
      numero_bulletin: 'B-SOLDE-DEC',
    }),
    bulletin({ matricule_rh: 'DAD-5', periode: '', date_paie: '', numero_bulletin: 'B-VIDE' }),
  ];
  const lot = bulletinsDuMois(paie, fiches, NOVEMBRE);

  it('retient le mois seul, trié par matricule (numérique) puis par numéro', () => {
    expect(lot.retenus.map((f) => f.numero_bulletin)).toEqual(['B-2', 'B-1', 'B-3']);
  });

  it('nomme les périodes illisibles payées ce mois ou à une date inconnue, pas les autres', () => {
    expect(lot.illisibles.map((f) => f.numero_bulletin)).toEqual(['B-PRIME', 'B-VIDE']);
  });

  it('propose les mois lisibles, du plus récent au plus ancien', () => {
    expect(moisDisponibles(paie, fiches)).toEqual([{ annee: 2026, mois: 12 }, NOVEMBRE]);
  });
});

describe('livre de paie', () => {
  const fiches = Array.from({ length: LIGNES_PAR_PAGE_LIVRE + 4 }, (_, i) =>
    bulletin({
      matricule_rh: `M-${i}`,
      prix_unitaire: 1000 * (i + 1),
      statut: i === 0 ? STATUT_ANNULE : 'Payé',
    }),
  );
  const pages = decrireLivrePaie(paie, fiches, NOVEMBRE, 'FCFA', structure);
  const colonne = pages[0].entetes.indexOf('Total à verser');
  const indicateur = paie.indicateurs.find((i) => i.libelle === 'Total à verser')!;

  it.each([
    ['page 1', 0, `Total page 1 (${LIGNES_PAR_PAGE_LIVRE})`],
    ['page 2', 1, 'Total page 2 (4)'],
  ])('%s : ses lignes et le total de ses seules lignes', (_, p, libelle) => {
    const groupe = fiches.slice(p * LIGNES_PAR_PAGE_LIVRE, (p + 1) * LIGNES_PAR_PAGE_LIVRE);
    expect(pages[p].lignes).toHaveLength(groupe.length);
    expect(pages[p].ligneTotaux?.[0]).toBe(libelle);
    expect(pages[p].ligneTotaux?.[colonne]).toBe(
      formaterMontant(indicateur.formule(groupe), 'FCFA'),
    );
  });

  it('total général sur la dernière page seule, égal au chiffre clé de la liste', () => {
    expect(pages).toHaveLength(2);
    expect(pages[0].ligneTotauxFin).toBeUndefined();
    expect(pages[0].signable).toBe(false);
    expect(pages[1].ligneTotauxFin?.[0]).toBe(`TOTAL GÉNÉRAL (${fiches.length})`);
    expect(pages[1].ligneTotauxFin?.[colonne]).toBe(
      formaterMontant(indicateur.formule(fiches), 'FCFA'),
    );
    expect(totauxLivre(paie, fiches)[colonne - 3]).toBe(indicateur.formule(fiches));
  });

  it('CSV : montants bruts et dernière ligne de total', () => {
    const lignes = lignesCsvLivre(paie, fiches);
    expect(lignes[0].slice(0, 3)).toEqual([
      'N° bulletin paie',
      'Matricule RH',
      'Salarié bénéficiaire',
    ]);
    expect(lignes).toHaveLength(fiches.length + 2);
    expect(lignes.at(-1)?.[colonne]).toBe(indicateur.formule(fiches));
  });

  it('chaque page du livre commence une nouvelle page du PDF', () => {
    const contenu = construireDefinitionPdfParties(pages, 'Livre').content as {
      pageBreak?: string;
    }[];
    expect(contenu.filter((b) => b.pageBreak === 'before')).toHaveLength(1);
  });
});

describe('bulletin et dossier complet', () => {
  const aline = exemplesDe('module1')[0];
  const bulletins = exemplesDe('module4');

  it('bulletin : identité encadrée, complétée par le dossier retrouvé', () => {
    const d = decrireBulletin(
      paie,
      bulletins[0],
      { definition: dossiers, fiche: aline },
      'FCFA',
      structure,
    );
    expect(d.titre).toBe('Bulletin de paie — Novembre 2026');
    expect(d.encadre?.map(([l]) => l)).toEqual(
      expect.arrayContaining([
        'N° bulletin paie',
        'Matricule RH',
        'Poste occupé',
        'N° CNSS / Sécu',
      ]),
    );
    expect(d.lignes.map(([l]) => l)).not.toContain('Matricule RH');
    expect(d.lignes.find(([l]) => l === 'Montant versé')?.[1]).toMatch(/392\s000\sFCFA/);
  });

  it('dossier : sections des modules rattachés, bulletins de l’année choisie seulement', () => {
    const annee2027 = bulletin({ matricule_rh: aline.matricule_rh, periode: 'Janvier 2027' });
    const { parties } = decrireDossierSalarie(
      { definition: dossiers, fiche: aline },
      [
        { definition: moduleParId('module2'), fiches: exemplesDe('module2') },
        { definition: paie, fiches: [...bulletins, annee2027] },
      ],
      2026,
      'FCFA',
      structure,
    );
    expect(parties.map((p) => p.titre)).toEqual([
      'Dossier complet — Aline Exemple',
      moduleParId('module2').nom,
      `${paie.nom} — 2026`,
    ]);
    expect(parties[2].lignes).toHaveLength(1);
    expect(parties.map((p) => p.signable)).toEqual([false, false, true]);
  });
});
