/** Les tables de règles lues aussi par les tests de l'hôte : un côté ne peut pas diverger seul. */
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { droitsDuRole, libelleRole, type DroitsRole } from '../../src/acces/roles';
import { decisionVersion, versionLue } from '../../src/noyau/versionFiche';

const lireTable = <T>(nom: string): T =>
  JSON.parse(readFileSync(new URL(`../../../tests/regles/${nom}`, import.meta.url), 'utf8')) as T;

interface TableVersions {
  cas: {
    nom: string;
    versionStockee: number | null;
    versionBase: number | null;
    force: boolean;
    attendu: { conflit: boolean; supprimee?: true; nouvelleVersion: number | null };
  }[];
  versionsLues: { nom: string; fiche: Record<string, unknown>; version: number }[];
}

interface TableDroits {
  cas: { role: string | null; libelle: string; droits: DroitsRole }[];
}

const versions = lireTable<TableVersions>('version_fiche.json');
const droits = lireTable<TableDroits>('droits_roles.json');

describe('règle de version partagée avec l’hôte', () => {
  it.each(versions.cas.map((c) => [c.nom, c] as const))('%s', (_nom, c) => {
    expect(decisionVersion(c.versionStockee, c.versionBase, c.force)).toEqual(c.attendu);
  });
  it.each(versions.versionsLues.map((c) => [c.nom, c] as const))('version lue : %s', (_nom, c) => {
    expect(versionLue(c.fiche)).toBe(c.version);
  });
});

describe('droits des rôles partagés avec l’hôte', () => {
  it.each(droits.cas.map((c) => [String(c.role), c] as const))('rôle %s', (_role, c) => {
    expect(droitsDuRole(c.role)).toEqual(c.droits);
    expect(libelleRole(c.role)).toBe(c.libelle);
  });
});
