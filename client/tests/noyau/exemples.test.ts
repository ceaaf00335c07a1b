import { beforeEach, describe, expect, it } from 'vitest';
import { catalogueModules, definitionDeTable } from '../../src/noyau/catalogueModules';
import { effacerExemples, genererExemples } from '../../src/noyau/exemples';
import { enregistrerFiche, lireFiches, supprimerFiches } from '../../src/noyau/fiches';
import { dernieresEntreesJournal } from '../../src/noyau/journal';
import { verifierJournal } from '../../src/noyau/verificationJournal';
import { formaterMontant } from '../../src/noyau/montants';
import { evaluerIndicateurs } from '../../src/noyau/servicesDefinition';
import { lireTombstones } from '../../src/noyau/tombstones';
import { baseVierge } from './baseDeTest';

beforeEach(async () => {
  await baseVierge();
});

const ids = async (table: string) => (await lireFiches(table)).map((f) => f.id).sort();

describe('genererExemples', () => {
  it('crée les quinze exemples avec leurs champs système', async () => {
    expect(await genererExemples('admin')).toBe(15);
    for (const module of catalogueModules) {
      const fiches = await lireFiches(module.table);
      expect(fiches.map((f) => f.id).sort()).toEqual([1, 2, 3].map((n) => `ex-${module.id}-${n}`));
      for (const fiche of fiches) {
        expect(fiche).toMatchObject({
          op_uuid: `op-${fiche.id}`,
          version_enregistrement: 1,
          est_exemple: true,
          est_formation: false,
        });
        expect(fiche.cree_le).toBe(fiche.modifie_le);
      }
    }
    const [entree] = await dernieresEntreesJournal(10);
    expect(entree).toMatchObject({
      utilisateur: 'admin',
      action: 'GENERATION_EXEMPLES',
      cible: 'tous_modules',
      details: 'nb=15',
    });
  });

  it.each([
    ['dossiers_salaries', 'reste_a_payer', [370000, 380000, 210000]],
    ['contrats_avenants', 'reste_a_payer', [392000, 356000, 226000]],
    ['conges_absences', 'montant_total', [0, 0, 0]],
    ['paie_salaires', 'montant_total', [392000, 356000, 226000]],
    ['paie_salaires', 'reste_a_payer', [0, 0, 30000]],
  ])('calcule %s.%s', async (table, cle, attendus) => {
    await genererExemples('admin');
    const fiches = (await lireFiches(table)).sort((a, b) => a.id.localeCompare(b.id));
    expect(fiches.map((f) => f[cle])).toEqual(attendus);
  });

  it.each([
    ['dossiers_salaries', ['80 000 FCFA', '960 000 FCFA', '2', '3']],
    ['contrats_avenants', ['66 000 FCFA', '974 000 FCFA', '1', '3']],
    ['conges_absences', ['0 FCFA', '2', '3']],
    ['paie_salaires', ['974 000 FCFA', '30 000 FCFA', '2', '3']],
    ['evaluations_discipline', ['270 000 FCFA', '2', '3']],
  ])('donne les chiffres clés de %s', async (table, attendus) => {
    await genererExemples('admin');
    const indicateurs = evaluerIndicateurs(definitionDeTable(table), await lireFiches(table));
    // Espaces insécables du montant ramenées à l'espace pour la lisibilité du tableau.
    const lus = indicateurs.map((i) =>
      i.estMontant ? formaterMontant(i.valeur).replaceAll('\u00a0', ' ') : String(i.valeur),
    );
    expect(lus).toEqual(attendus);
  });

  it('ne recrée rien la seconde fois, puis seulement l’exemple supprimé, sans son tombstone', async () => {
    await genererExemples('admin');
    expect(await genererExemples('admin')).toBe(0);
    expect((await dernieresEntreesJournal(1))[0].details).toBe('nb=0');
    await enregistrerFiche('paie_salaires', { id: 'reel' }, 'admin');
    await supprimerFiches('paie_salaires', ['ex-module4-2', 'reel'], 'admin');
    await enregistrerFiche(
      'dossiers_salaries',
      { id: 'ex-module1-1', poste: 'Réel', est_exemple: false },
      'admin',
    );
    expect(await genererExemples('admin')).toBe(1);
    expect(await ids('paie_salaires')).toEqual(['ex-module4-1', 'ex-module4-2', 'ex-module4-3']);
    expect(
      (await lireFiches('dossiers_salaries')).find((f) => f.id === 'ex-module1-1'),
    ).toMatchObject({
      poste: 'Réel',
      est_exemple: false,
    });
    // Recréé, l'exemple n'est plus marqué supprimé pour les autres appareils.
    expect((await lireTombstones()).map((t) => t.id)).toEqual(['reel']);
    expect(await verifierJournal()).toMatchObject({ intact: true });
  });
});

describe('exemples et clés uniques', () => {
  it('ne crée pas un exemple dont la clé appartient déjà à une fiche réelle', async () => {
    await enregistrerFiche(
      'dossiers_salaries',
      { id: 'vrai', matricule_rh: 'dad-2026-001 ', nom_complet: 'Vraie Aline' },
      'admin',
    );
    await enregistrerFiche(
      'dossiers_salaries',
      { id: 'essai', matricule_rh: 'DAD-2026-002', nom_complet: 'Essai' },
      'admin',
      true,
    );
    expect(await genererExemples('admin')).toBe(14);
    expect(await ids('dossiers_salaries')).toEqual([
      'essai',
      'ex-module1-2',
      'ex-module1-3',
      'vrai',
    ]);
  });
});

describe('effacerExemples', () => {
  it('garde les exemples modifiés et les fiches réelles, sans tombstone', async () => {
    await genererExemples('admin');
    await enregistrerFiche(
      'contrats_avenants',
      { id: 'ex-module2-3', est_exemple: false },
      'admin',
    );
    await enregistrerFiche('contrats_avenants', { id: 'reel' }, 'admin');
    expect(await effacerExemples('gestion')).toBe(14);
    expect(await ids('contrats_avenants')).toEqual(['ex-module2-3', 'reel']);
    expect(await ids('dossiers_salaries')).toEqual([]);
    expect(await lireTombstones()).toEqual([]);
    expect((await dernieresEntreesJournal(1))[0]).toMatchObject({
      utilisateur: 'gestion',
      action: 'EFFACEMENT_EXEMPLES',
      cible: 'tous_modules',
      details: 'nb=14',
    });
  });
});
