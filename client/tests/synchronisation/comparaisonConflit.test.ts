import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../../src/noyau/montants';
import type { Fiche } from '../../src/noyau/fiche';
import type { ConflitSync } from '../../src/synchronisation/conflitSync';
import { lignesComparaison, nomFicheConflit } from '../../src/synchronisation/comparaisonConflit';

const bulletin = (modif: Partial<Fiche> = {}): Fiche => ({
  id: 'ex-module4-3',
  op_uuid: 'op-a',
  version_enregistrement: 2,
  cree_le: '2026-01-01T00:00:00.000Z',
  modifie_le: '2026-01-02T00:00:00.000Z',
  est_formation: false,
  numero_bulletin: 'BUL-DAD-301',
  nom_complet: 'Aline Exemple',
  prix_unitaire: 245000,
  ...modif,
});

const conflit = (local: Fiche, distant: Fiche, table = 'paie_salaires'): ConflitSync => ({
  table,
  id: local.id,
  local,
  distant,
  source: 'paquet',
});

describe('fenêtre de conflit', () => {
  it('écrit les montants comme la liste et surligne la ligne qui diffère', () => {
    const lignes = lignesComparaison(
      conflit(bulletin(), bulletin({ prix_unitaire: 250000 })),
      'FCFA',
    );
    const montant = lignes.find((l) => l.cle === 'prix_unitaire');
    expect(montant).toMatchObject({
      local: formaterMontant(245000, 'FCFA'),
      distant: formaterMontant(250000, 'FCFA'),
      differe: true,
    });
    expect(lignes.filter((l) => l.differe).map((l) => l.cle)).toEqual(['prix_unitaire']);
  });

  it.each([
    ['un bulletin par son numéro, puis le salarié', bulletin(), 'BUL-DAD-301 (Aline Exemple)'],
    [
      'sans numéro local, par la version distante',
      bulletin({ numero_bulletin: '', nom_complet: '' }),
      'BUL-DAD-301 (Aline Exemple)',
    ],
  ])('nomme %s', (_cas, local, attendu) => {
    expect(nomFicheConflit(conflit(local, bulletin()))).toBe(attendu);
  });

  it("nomme par le début de l'identifiant une fiche d'une table inconnue", () => {
    const f = bulletin({ id: '0123456789abcdef' });
    expect(nomFicheConflit(conflit(f, f, 'table_inconnue'))).toBe('0123456789ab');
  });
});
