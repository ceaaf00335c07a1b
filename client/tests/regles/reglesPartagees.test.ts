/** Les tables de règles lues aussi par les tests de l'hôte : un côté ne peut pas diverger seul. */
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { droitsDuRole, libelleRole, type DroitsRole } from '../../src/acces/roles';
import { catalogueModules, definitionDeTable } from '../../src/noyau/catalogueModules';
import {
  ficheEnDouble,
  indexerCles,
  messageCleEnDouble,
  normaliserCle,
} from '../../src/noyau/clesUniques';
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

interface TableCles {
  cles: { table: string; champ: string; nom: string }[];
  normalisation: { valeur: unknown; normalisee: string }[];
  cas: {
    nom: string;
    table: string;
    fiches: Record<string, unknown>[];
    fiche: Record<string, unknown>;
    cleStockee?: string;
    attendu: string | null;
  }[];
}

const versions = lireTable<TableVersions>('version_fiche.json');
const droits = lireTable<TableDroits>('droits_roles.json');
const cles = lireTable<TableCles>('cles_uniques.json');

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

describe('clés uniques partagées avec l’hôte', () => {
  it('le catalogue porte les clés que l’hôte connaît', () => {
    expect(
      catalogueModules.map((m) => ({ table: m.table, champ: m.champCle, nom: m.nomCleUnique })),
    ).toEqual(cles.cles);
  });
  it.each(cles.normalisation.map((c) => [JSON.stringify(c.valeur), c] as const))(
    'forme comparée de %s',
    (_valeur, c) => {
      expect(normaliserCle(c.valeur)).toBe(c.normalisee);
    },
  );
  it.each(cles.cas.map((c) => [c.nom, c] as const))('%s', (_nom, c) => {
    const definition = definitionDeTable(c.table);
    const autre = ficheEnDouble(
      definition,
      indexerCles(definition, c.fiches),
      c.fiche,
      c.cleStockee,
    );
    expect(autre ? messageCleEnDouble(definition, autre) : null).toBe(c.attendu);
  });
});
