import { describe, expect, it } from 'vitest';
import { colonnesTenues, LARGEUR_ACTIONS, LARGEUR_CASE } from '../../src/espace/largeursColonnes';
import { exemplesDe, moduleParId } from './fichesDeTest';

const module1 = moduleParId('module1');
const colonnes = module1.colonnes.map((cle) => module1.champs.find((c) => c.cle === cle)!);
const fiches = exemplesDe('module1');

describe('largeurs des colonnes du tableau de bureau', () => {
  it.each([
    [1400, ['matricule_rh', 'nom_complet', 'poste', 'departement', 'reste_a_payer', 'statut']],
    // Le texte libre part d'abord (le dernier en premier), puis les chiffres, puis le statut.
    [900, ['matricule_rh', 'nom_complet', 'reste_a_payer', 'statut']],
    [700, ['matricule_rh', 'nom_complet', 'statut']],
    [520, ['matricule_rh', 'nom_complet']],
    [200, ['matricule_rh', 'nom_complet']],
  ])('à %i px garde %j', (largeur, attendues) => {
    const tenues = colonnesTenues(colonnes, fiches, 'FCFA', largeur);
    expect(tenues.map((t) => t.champ.cle)).toEqual(attendues);
    if (largeur >= 520)
      expect(tenues.reduce((s, t) => s + t.largeur, 0)).toBeLessThanOrEqual(
        largeur - LARGEUR_CASE - LARGEUR_ACTIONS,
      );
  });

  it.each(['module2', 'module3', 'module4', 'module5'])(
    '%s : référence, matricule et nom restent quand la place manque',
    (id) => {
      const module = moduleParId(id);
      const siennes = module.colonnes.map((cle) => module.champs.find((c) => c.cle === cle)!);
      const tenues = colonnesTenues(siennes, exemplesDe(id), 'FCFA', 520).map((t) => t.champ.cle);
      expect(tenues).toEqual(
        expect.arrayContaining([module.colonnes[0], 'matricule_rh', 'nom_complet']),
      );
    },
  );

  it('ne réduit jamais une colonne clé sous sa valeur la plus longue', () => {
    const etroite = colonnesTenues(colonnes, fiches, 'FCFA', 520);
    const large = colonnesTenues(colonnes, fiches, 'FCFA', 1400);
    expect(etroite[0].largeur).toBe(large[0].largeur);
    expect(etroite[1].largeur).toBe(large[1].largeur);
  });

  it('réserve la place du sens de tri à la seule colonne triée', () => {
    const sans = colonnesTenues(colonnes, fiches, 'FCFA', 1400);
    const triee = colonnesTenues(colonnes, fiches, 'FCFA', 1400, 'statut');
    expect(triee[5].largeur).toBeGreaterThan(sans[5].largeur);
  });
});
