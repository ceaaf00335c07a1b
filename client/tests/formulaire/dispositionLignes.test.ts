import { describe, expect, it } from 'vitest';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { DefinitionChamp } from '../../src/noyau/definitions';
import { disposerLignes } from '../../src/formulaire/dispositionLignes';
import { repartir } from '../../src/formulaire/repartition';

/** Lignes de bureau attendues : clé et pourcentage, ligne par ligne. */
const LIGNES_ATTENDUES: Record<string, string[]> = {
  module1: [
    'matricule_rh 22, nom_complet 45, poste 33',
    'departement 34, date_naissance 22, date_embauche 22, telephone 22',
    'numero_cnss 25, type_contrat 25, montant_attendu 25, montant_verse 25',
    'reste_a_payer 50, statut 50',
    'observations 100',
  ],
  module2: [
    'numero_contrat 20, matricule_rh 20, nom_complet 40, type_contrat 20',
    'categorie_pro 38, date_debut 25, date_fin 25, periode_essai 12',
    'montant_attendu 25, montant_verse 25, reste_a_payer 25, statut 25',
    'observations 100',
  ],
  module3: [
    'reference_conge 20, matricule_rh 20, nom_complet 40, type_absence 20',
    'date_debut 29, date_retour 29, quantite 14, prix_unitaire 28',
    'montant_total 34, remplacant 33, statut 33',
    'observations 100',
  ],
  module4: [
    'numero_bulletin 20, date_paie 20, matricule_rh 20, nom_complet 40',
    'periode 29, quantite 14, prix_unitaire 29, montant_total 28',
    'montant_verse 25, reste_a_payer 25, mode_reglement 25, statut 25',
    'observations 100',
  ],
  module5: [
    'reference_suivi 20, date_suivi 20, matricule_rh 20, nom_complet 40',
    'type_acte 38, evaluateur 25, note_eval 12, montant_mvt 25',
    'date_prochaine 50, statut 50',
    'observations 100',
  ],
};

function lignesDe(champs: readonly DefinitionChamp[]): string[] {
  const disposition = disposerLignes(champs);
  const lignes: string[][] = [];
  for (const champ of champs) {
    const d = disposition[champ.cle];
    (lignes[d.ligneIndex] ??= []).push(`${d.cle} ${d.pourcentage}`);
  }
  return lignes.map((ligne) => ligne.join(', '));
}

const champ = (cle: string, type: DefinitionChamp['type'] = 'texte'): DefinitionChamp => ({
  cle,
  libelle: cle,
  type,
});

describe('disposition des formulaires du catalogue', () => {
  it.each(catalogueModules.map((m) => [m.id, m] as const))('%s', (id, module) => {
    expect(lignesDe(module.champs)).toEqual(LIGNES_ATTENDUES[id]);
  });
});

describe('disposition : cas limites', () => {
  it('un champ seul prend toute la ligne', () => {
    expect(lignesDe([champ('matricule')])).toEqual(['matricule 100']);
  });

  it('une zone de texte est seule sur sa ligne, même entre deux champs courts', () => {
    expect(
      lignesDe([champ('ville'), champ('remarque_libre', 'textarea'), champ('commune')]),
    ).toEqual(['ville 100', 'remarque_libre 100', 'commune 100']);
  });

  it('un champ court isolé rejoint la ligne précédente jusqu’à 115', () => {
    // 40 + 30 + 30 = 100 puis un champ de 10 seul : 110 ≤ 115, il remonte.
    expect(
      lignesDe([champ('nom_complet'), champ('adresse'), champ('poste'), champ('age', 'entier')]),
    ).toEqual(['nom_complet 36, adresse 27, poste 27, age 10']);
  });

  it('sinon il reçoit le dernier champ de la ligne précédente', () => {
    // 40 + 30 + 30 = 100 puis 20 seul : 120 > 115, « poste » descend le rejoindre.
    expect(
      lignesDe([champ('nom_complet'), champ('adresse'), champ('poste'), champ('ville')]),
    ).toEqual(['nom_complet 57, adresse 43', 'poste 60, ville 40']);
  });
});

describe('partage des pourcentages', () => {
  it.each([
    [[], []],
    [[20], [100]],
    [
      [20, 20, 20],
      [34, 33, 33],
    ],
    [
      [0, 0, 0],
      [34, 33, 33],
    ],
    [
      [20, 40, 20, 20],
      [20, 40, 20, 20],
    ],
    [
      [30, 20, 20, 10],
      [38, 25, 25, 12],
    ],
    [
      [20, 20, 10, 20],
      [29, 29, 14, 28],
    ],
    [
      [25, 25, 25, 26],
      [25, 25, 25, 25],
    ],
  ])('%j → %j', (poids, attendu) => {
    const parts = repartir(poids);
    expect(parts).toEqual(attendu);
    if (poids.length > 0) expect(parts.reduce((a, b) => a + b, 0)).toBe(100);
  });

  it('le retrait au-dessus de 100 s’arrête après 4n pas sans passer sous 10', () => {
    // 99 + 10 (minimum) : quatre retraits seulement sur le premier, le second reste à 10.
    expect(repartir([100, 1])).toEqual([95, 10]);
  });
});
