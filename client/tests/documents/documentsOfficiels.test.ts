import { describe, expect, it } from 'vitest';
import { construireDefinitionPdf } from '../../src/documents/definitionPdf';
import { construireHtmlImpression } from '../../src/documents/htmlImpression';
import { decrireRegistre } from '../../src/documents/decrireRegistre';
import {
  decrireTitreEmploi,
  natureTitre,
  sortieADemander,
} from '../../src/documents/decrireTitreEmploi';
import { erreurDateSortie } from '../../src/documents/DialogueDateSortie';
import { documentsDuModule } from '../../src/documents/documentsOfficiels';
import { contratsDuSalarie, lireDossierEmploi } from '../../src/documents/dossierEmploi';
import { pagesComptees } from '../../src/documents/totauxPages';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { Fiche } from '../../src/noyau/fiche';
import { MESSAGE_FORMAT_DATE, messageDateInexistante } from '../../src/noyau/dates';
import { structureParDefaut } from '../../src/noyau/structure';

const MAINTENANT = new Date(2026, 11, 14);
const structure = structureParDefaut();

const fiche = (valeurs: Record<string, unknown>): Fiche => ({
  id: String(valeurs.matricule_rh ?? valeurs.numero_contrat),
  op_uuid: '',
  version_enregistrement: 1,
  cree_le: '',
  modifie_le: '',
  est_formation: false,
  ...valeurs,
});

const dossier = (valeurs: Record<string, unknown> = {}) =>
  fiche({
    matricule_rh: 'M-1',
    nom_complet: 'Awa Test',
    poste: 'Caissière',
    date_embauche: '01/03/2021',
    type_contrat: 'CDI',
    statut: 'Actif',
    ...valeurs,
  });

const contrat = (valeurs: Record<string, unknown> = {}) =>
  fiche({
    numero_contrat: `C-${String(valeurs.date_debut ?? '')}`,
    matricule_rh: 'M-1',
    nom_complet: 'Awa Test',
    type_contrat: 'CDD 12 mois',
    categorie_pro: 'Employé qualifié',
    date_debut: '01/03/2021',
    date_fin: '31/12/2099',
    statut: 'En vigueur',
    ...valeurs,
  });

describe('certificat ou attestation, et ce que le document reprend', () => {
  const cas: {
    nom: string;
    dossier?: Fiche;
    contrats: Fiche[];
    nature: 'certificat' | 'attestation';
    sortie: string;
    demander: boolean;
    categorie?: string;
    debut?: string;
  }[] = [
    {
      nom: 'en poste, contrat en vigueur : attestation',
      dossier: dossier(),
      contrats: [contrat()],
      nature: 'attestation',
      sortie: '',
      demander: false,
    },
    {
      nom: 'dossier « Sorti », échéance à venir : certificat, date demandée',
      dossier: dossier({ statut: 'Sorti' }),
      contrats: [contrat()],
      nature: 'certificat',
      sortie: '',
      demander: true,
    },
    {
      nom: 'contrat résilié avant son échéance : certificat, date demandée',
      dossier: dossier(),
      contrats: [contrat({ statut: 'Résilié', date_fin: '30/06/2027' })],
      nature: 'certificat',
      sortie: '',
      demander: true,
    },
    {
      nom: 'contrat échu : son échéance est la sortie',
      dossier: dossier(),
      contrats: [contrat({ statut: 'Signé', date_fin: '30/06/2025' })],
      nature: 'certificat',
      sortie: '30/06/2025',
      demander: false,
    },
    {
      nom: "contrat échu aujourd'hui : fini",
      dossier: dossier(),
      contrats: [contrat({ date_fin: '14/12/2026' })],
      nature: 'certificat',
      sortie: '14/12/2026',
      demander: false,
    },
    {
      nom: 'sortie notée au dossier : elle prime',
      dossier: dossier({ statut: 'Sorti', date_sortie: '15/10/2026' }),
      contrats: [contrat({ statut: 'Résilié' })],
      nature: 'certificat',
      sortie: '15/10/2026',
      demander: false,
    },
    {
      nom: 'un ancien contrat échu ne compte pas : le dernier est en vigueur',
      dossier: dossier(),
      contrats: [
        contrat({ date_debut: '01/03/2021', date_fin: '28/02/2022', categorie_pro: 'Stagiaire' }),
        contrat({ date_debut: '01/03/2022', type_contrat: 'CDI', categorie_pro: 'Cadre' }),
      ],
      nature: 'attestation',
      sortie: '',
      demander: false,
      categorie: 'Cadre',
      debut: '01/03/2021',
    },
    {
      nom: 'sans dossier : nom et début pris des contrats',
      contrats: [
        contrat({ date_debut: '01/05/2023', date_fin: '30/04/2024' }),
        contrat({ date_debut: '01/01/2020', date_fin: '31/12/2020' }),
      ],
      nature: 'certificat',
      sortie: '30/04/2024',
      demander: false,
      debut: '01/01/2020',
    },
  ];
  it.each(cas)('$nom', (c) => {
    const e = lireDossierEmploi(c.dossier, contratsDuSalarie('M-1', c.contrats), MAINTENANT);
    expect(natureTitre(e)).toBe(c.nature);
    expect(e.sortie).toBe(c.sortie);
    expect(sortieADemander(e)).toBe(c.demander);
    expect(e.valeurs.nom).toBe('Awa Test');
    if (c.categorie) expect(e.valeurs.categorie).toBe(c.categorie);
    if (c.debut) expect(e.debut).toBe(c.debut);
  });

  it('les contrats des autres salariés sont ignorés', () => {
    const autres = [contrat({ matricule_rh: 'M-2', statut: 'Résilié' }), contrat()];
    expect(contratsDuSalarie('M-1', autres)).toHaveLength(1);
    expect(natureTitre(lireDossierEmploi(dossier(), contratsDuSalarie('M-1', autres)))).toBe(
      'attestation',
    );
  });

  it('le certificat porte identité, emploi, dates et signataire', () => {
    const e = lireDossierEmploi(
      dossier(),
      [contrat({ statut: 'Signé', date_fin: '30/06/2025' })],
      MAINTENANT,
    );
    const d = decrireTitreEmploi(
      e,
      { ...structure, nomOrganisme: 'Scierie Mokabi' },
      'portrait',
      MAINTENANT,
    );
    expect(d.titre).toBe('Certificat de travail');
    expect(d.reference).toBe('M-1');
    expect(d.dateDocument).toBe('14/12/2026');
    expect(d.signable).toBe(true);
    expect(d.paragraphes?.[0]).toBe(
      'Nous soussignés, Scierie Mokabi, certifions que Awa Test, matricule M-1, a été employé(e) au sein de notre organisme du 01/03/2021 au 30/06/2025, en qualité de Caissière, catégorie Employé qualifié, sous contrat CDI.',
    );
    expect(d.lignes).toContainEqual(['Date de sortie', '30/06/2025']);
    expect(d.lignes).toContainEqual(['Catégorie professionnelle', 'Employé qualifié']);
  });
});

describe('date de sortie saisie', () => {
  it.each([
    ['30/11/2026', ''],
    ['01/03/2021', ''],
    ['28/02/2021', "La date de sortie ne peut pas précéder l'embauche (01/03/2021)."],
    ['31/02/2026', messageDateInexistante('31/02/2026')],
    ['', MESSAGE_FORMAT_DATE],
  ])('%s', (saisie, erreur) => {
    expect(erreurDateSortie(saisie, '01/03/2021')).toBe(erreur);
  });
});

describe('registre unique du personnel', () => {
  const salaries = Array.from({ length: 23 }, (_, i) =>
    dossier({
      matricule_rh: `M-${String(23 - i).padStart(2, '0')}`,
      date_embauche: `${String(23 - i).padStart(2, '0')}/01/2010`,
    }),
  );

  it("ordre d'embauche, contrat repris, nationalité seulement si notée", () => {
    const d = decrireRegistre(
      [dossier({ matricule_rh: 'M-9', date_embauche: '01/01/2024' }), dossier()],
      [contrat({ categorie_pro: 'Cadre' })],
      structure,
      'landscape',
      MAINTENANT,
    );
    expect(d.entetes).not.toContain('Nationalité');
    expect(d.lignes.map((l) => l[0])).toEqual(['M-1', 'M-9']);
    expect(d.lignes[0]).toEqual([
      'M-1',
      'Awa Test',
      '—',
      'Caissière',
      'Cadre',
      '01/03/2021',
      '—',
      'CDI',
    ]);
    const avec = decrireRegistre(
      [dossier({ nationalite: 'Congolaise' })],
      [],
      structure,
      'landscape',
    );
    expect(avec.entetes).toContain('Nationalité');
    expect(avec.lignes[0]).toContain('Congolaise');
  });

  it.each([
    [0, [0]],
    [10, [10]],
    [23, [10, 10, 3]],
  ])('%i salariés : comptes par page %j, leur somme est le total', (n, attendus) => {
    const d = decrireRegistre(salaries.slice(0, n), [], structure, 'landscape');
    const pages = pagesComptees(d) ?? [];
    expect(pages.map((p) => p.fin - p.debut)).toEqual(attendus);
    expect(pages.at(-1)?.texte).toContain(`effectif total : ${n}`);
  });

  it('PDF et impression coupent les mêmes pages, chacune finie par son compte', () => {
    const d = decrireRegistre(salaries, [], structure, 'landscape');
    const tableaux = (construireDefinitionPdf(d).content as Record<string, unknown>[]).filter(
      (bloc) => 'table' in bloc,
    );
    expect(tableaux.map((t) => (t.table as { body: unknown[] }).body.length)).toEqual([12, 12, 5]);
    expect(tableaux.map((t) => t.pageBreak)).toEqual(['after', 'after', undefined]);
    const html = construireHtmlImpression(d);
    expect(html.match(/Effectif de la page : \d+/g)).toEqual([
      'Effectif de la page : 10',
      'Effectif de la page : 10',
      'Effectif de la page : 3',
    ]);
    expect(html.match(/<table class="saut">/g)).toHaveLength(2);
  });
});

describe('où se montrent les actions des documents officiels', () => {
  it.each([
    [
      'module1',
      'fiche',
      false,
      ['fiche-salarie-a4', 'attestation-travail-a4', 'certificat-travail-a4'],
    ],
    ['module1', 'liste', false, ['registre-personnel-a4']],
    ['module2', 'fiche', false, ['attestation-travail-a4', 'certificat-travail-a4']],
    ['module2', 'liste', false, []],
    ['module1', 'fiche', true, ['fiche-salarie-a4']],
    ['module2', 'fiche', true, []],
    ['module1', 'liste', true, ['registre-personnel-a4']],
  ] as const)('%s, %s, sans journal %s : %j', (moduleId, portee, sansJournal, attendus) => {
    const definition = catalogueModules.find((m) => m.id === moduleId);
    if (!definition) throw new Error(moduleId);
    expect(
      documentsDuModule(definition, catalogueModules, portee, sansJournal).map((d) => d.id),
    ).toEqual(attendus);
  });
});
