// Aperçu d'un import face aux fiches déjà enregistrées : rien n'est écrit pour le calculer.
import { describe, expect, it } from 'vitest';
import { lireLignesCsv } from '../../src/documents/decoupageCsv';
import { texteCsv } from '../../src/documents/exportCsv';
import { ecrirePlanImport, preparerImport } from '../../src/documents/importCsv';
import { droitsDuRole } from '../../src/acces/roles';
import { planifierImport } from '../../src/documents/planImport';
import { resumePlan } from '../../src/documents/resumeImport';
import { catalogueModules } from '../../src/noyau/catalogueModules';
import type { DefinitionModule } from '../../src/noyau/definitions';
import type { Fiche } from '../../src/noyau/fiche';
import { exemplesDe, ficheReelle, moduleParId } from '../espace/fichesDeTest';

const module1 = moduleParId('module1');

function plan(definition: DefinitionModule, texte: string, existantes: readonly Fiche[]) {
  const [entete, ...lignes] = lireLignesCsv(texte);
  return planifierImport(definition, entete, lignes, existantes);
}

// Deux fiches portent déjà la clé DAD-2026-003 (l'une en minuscules) : laquelle mettre à jour ?
const existantes = [
  ...exemplesDe('module1'),
  ficheReelle('module1', { ...module1.exemples[2], matricule_rh: 'dad-2026-003' }),
];

const ENTETE = 'Matricule RH;Nom du salarié;Salaire mensuel;Date embauche';

describe('aperçu de l’import', () => {
  it.each([
    [
      'inchangée',
      ['DAD-2026-001;Aline Exemple;420000;02/03/2023'],
      '0 nouvelle, 0 mise à jour, 1 inchangée',
      [],
    ],
    [
      'montant et date réécrits par un tableur : inchangée',
      [
        'DAD-2026-001;Aline Exemple;420 000,00;2/3/2023',
        'DAD-2026-002;Marc Exemple;380000;2024-01-15',
      ],
      '0 nouvelle, 0 mise à jour, 2 inchangées',
      [],
    ],
    [
      'casse et espaces de la clé : la même fiche',
      [
        '" dad-2026-001 ";Aline Exemple;420000;02/03/2023',
        'Dad-2026-002 ;Marc Exemple;380001;15/01/2024',
      ],
      '0 nouvelle, 1 mise à jour, 1 inchangée',
      [['ex-module1-2', 'DAD-2026-002', 380001]],
    ],
    [
      'mise à jour d’un salaire',
      ['DAD-2026-001;Aline Exemple;450000;02/03/2023'],
      '0 nouvelle, 1 mise à jour',
      [['ex-module1-1', 'DAD-2026-001', 450000]],
    ],
    [
      'nouvelles : clé inconnue ou vide',
      ['DAD-2026-009;Zoé Mbemba;100000;01/01/2026', ';Sans matricule;90000;01/01/2026'],
      '2 nouvelles, 0 mise à jour',
      [],
    ],
    [
      'doublon dans le fichier, même écrit autrement : la seconde ligne refusée',
      [
        'DAD-2026-009;Zoé Mbemba;100000;01/01/2026',
        'DAD-2026-001;Aline Exemple;450000;02/03/2023',
        'dad-2026-009;Zoé Mbemba;110000;01/01/2026',
        'DAD-2026-001 ;Aline Exemple;460000;02/03/2023',
      ],
      '1 nouvelle, 1 mise à jour, 2 lignes refusées (lignes 4, 5 : clé en double dans le fichier)',
      [['ex-module1-1', 'DAD-2026-001', 450000]],
    ],
    [
      'nombre illisible et clé portée par deux fiches : refusées',
      ['DAD-2026-002;Marc Exemple;abc;15/01/2024', 'DAD-2026-003;Sophie Exemple;1;01/09/2026'],
      '0 nouvelle, 0 mise à jour, 2 lignes refusées (lignes 2, 3 : nombre illisible ; clé portée par plusieurs fiches)',
      [],
    ],
  ])('%s', (_cas, lignes, resume, misesAJour) => {
    const p = plan(module1, [ENTETE, ...lignes].join('\r\n'), existantes);
    expect(resumePlan(p)).toBe(resume);
    expect(
      p.misesAJour.map((m) => [m.donnees.id, m.donnees.matricule_rh, m.donnees.montant_attendu]),
    ).toEqual(misesAJour);
  });

  it('mise à jour : version lue, autres valeurs gardées, champs calculés refaits', () => {
    const p = plan(module1, `Matricule RH;Salaire mensuel\r\nDAD-2026-001;450000`, existantes);
    expect(p.misesAJour).toHaveLength(1);
    const [m] = p.misesAJour;
    expect(m.versionBase).toBe(1);
    expect(m.donnees).toMatchObject({
      ...module1.exemples[0],
      montant_attendu: 450000,
      reste_a_payer: 400000,
      est_exemple: false,
    });
    expect(m.donnees).not.toHaveProperty('op_uuid');
  });

  it.each(catalogueModules.map((m) => [m.id, m] as const))(
    '%s : ses exemples exportés puis relus ne changent rien',
    (id, definition) => {
      const p = plan(definition, texteCsv(definition, exemplesDe(id)), exemplesDe(id));
      expect(resumePlan(p)).toBe('0 nouvelle, 0 mise à jour, 3 inchangées');
    },
  );

  it('texte sur plusieurs lignes et espaces de bord : l’export relu ne change rien', () => {
    const fiches = exemplesDe('module1').map((f, i) =>
      i === 0
        ? { ...f, observations: 'Pièces ; reçues\nVisite "médicale"', poste: 'Comptable ' }
        : f,
    );
    expect(resumePlan(plan(module1, texteCsv(module1, fiches), fiches))).toBe(
      '0 nouvelle, 0 mise à jour, 3 inchangées',
    );
  });

  it('plan refait à la confirmation : une modification arrivée après l’aperçu est gardée', async () => {
    const preparation = await preparerImport(
      module1,
      new Blob([`${ENTETE}\nDAD-2026-001;Aline Exemple;450000;02/03/2023`]),
      droitsDuRole('proprietaire'),
      async () => existantes,
    );
    if (!('planifier' in preparation)) throw new Error(preparation.message);
    const [aline, ...autres] = existantes;
    const modifiee = { ...aline, statut: 'Suspendu', version_enregistrement: 2 };
    const [m] = preparation.planifier([modifiee, ...autres]).misesAJour;
    expect(m.versionBase).toBe(2);
    expect(m.donnees).toMatchObject({ statut: 'Suspendu', montant_attendu: 450000 });
  });

  it('lignes sans clé : la clé proposée par le catalogue est rendue libre, jamais en double', () => {
    const module3 = moduleParId('module3');
    const existantes3 = exemplesDe('module3');
    const proposee = String(module3.champs.find((c) => c.cle === module3.champCle)?.auto?.());
    const deja = ficheReelle('module3', { ...module3.exemples[0], reference_conge: proposee });
    const p = plan(
      module3,
      ['Matricule RH;Nombre de jours', 'DAD-2026-001;2', 'DAD-2026-002;3', 'DAD-2026-003;4'].join(
        '\n',
      ),
      [...existantes3, deja],
    );
    const cles = p.nouvelles.map((n) => String(n.donnees.reference_conge).toLowerCase());
    expect(cles).toHaveLength(3);
    expect(
      new Set([
        ...cles,
        ...[...existantes3, deja].map((f) => String(f.reference_conge).toLowerCase()),
      ]).size,
    ).toBe(cles.length + existantes3.length + 1);
  });

  it('écriture du plan : ordre du fichier, mise à jour sur la version lue', async () => {
    const p = plan(
      module1,
      [
        ENTETE,
        'DAD-2026-009;Zoé;1;01/01/2026',
        'DAD-2026-001;Aline Exemple;450000;02/03/2023',
      ].join('\n'),
      existantes,
    );
    const ecrites: [unknown, number | undefined][] = [];
    const r = await ecrirePlanImport(p, {
      enregistrerLot: async (lot, versionsBase) => {
        lot.forEach((donnees, i) => ecrites.push([donnees.id, versionsBase[i]]));
        return lot.map(() => ({ ok: true }));
      },
    });
    expect(ecrites).toEqual([
      [undefined, undefined],
      ['ex-module1-1', 1],
    ]);
    expect(r.message).toBe(
      '2 ligne(s) importée(s) depuis le fichier CSV. 1 nouvelle, 1 mise à jour.',
    );
  });
});
