import { beforeEach, expect, it } from 'vitest';
import { lireEcheances } from '../../src/donnees/lectureEcheances';
import { sourceEnCache } from '../../src/donnees/sourceEnCache';
import { sourceLocale } from '../../src/donnees/sourceLocale';
import { nombreEcheances } from '../../src/noyau/echeances';
import { baseVierge } from '../noyau/baseDeTest';

const AUJOURD_HUI = new Date(2026, 0, 14);
const reel = { identifiant: 'awa', formation: false };

beforeEach(baseVierge);

it('suit chaque écriture, chaque jour et chaque réglage malgré les résultats retenus', async () => {
  const donnees = sourceEnCache(sourceLocale());
  const resume = async (jour = AUJOURD_HUI, jours = 30) =>
    (await lireEcheances(donnees, jour, jours)).map((g) => `${g.id}:${g.elements.length}`);
  const contrat = {
    numero_contrat: 'CTR-1',
    date_debut: '01/01/2020',
    date_fin: '10/02/2026',
    periode_essai: 0,
    statut: 'En vigueur',
  };
  const { fiche } = await donnees.enregistrerFiche('contrats_avenants', contrat, reel);
  await donnees.enregistrerFiche(
    'paie_salaires',
    { numero_bulletin: 'PAI-1', date_paie: '15/12/2025', statut: 'Validé' },
    reel,
  );
  await donnees.enregistrerFiche(
    'contrats_avenants',
    { ...contrat, id: 'autre' },
    {
      ...reel,
      formation: true,
    },
  );

  expect(await resume()).toEqual(['contrats-fin-proche:1', 'bulletins-impayes:1']);
  expect(await resume(new Date(2026, 1, 11))).toEqual(['contrats-echus:1']);
  expect(await resume(AUJOURD_HUI, 15)).toEqual(['bulletins-impayes:1']);

  await donnees.enregistrerFiche(
    'contrats_avenants',
    { ...contrat, id: fiche?.id, statut: 'Résilié' },
    reel,
    1,
  );
  expect(await resume()).toEqual(['bulletins-impayes:1']);
  expect(nombreEcheances(await lireEcheances(sourceLocale(), AUJOURD_HUI, 30))).toBe(1);
});
