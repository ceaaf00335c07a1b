/** Mois de paie d'une fiche : lu dans son champ de période (« Novembre 2026 »), sinon introuvable. */
import { NOMS_MOIS, verifierDate } from '../noyau/dates';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { normaliser } from '../commun/normalisation';

export interface Mois {
  annee: number;
  /** De 1 (janvier) à 12. */
  mois: number;
}

const NOMS_NORMALISES = NOMS_MOIS.map((n) => normaliser(n));

/** « Novembre 2026 », « novembre 2026 », « 11/2026 » ou « 2026-11 » ; tout autre texte : `null`. */
export function lireMois(valeur: unknown): Mois | null {
  const texte = normaliser(String(valeur ?? ''));
  const nomme = /^([a-z]+)\s+(\d{4})$/.exec(texte);
  const chiffre = /^(\d{1,2})\/(\d{4})$/.exec(texte);
  const iso = /^(\d{4})-(\d{2})$/.exec(texte);
  const [annee, mois] = nomme
    ? [Number(nomme[2]), NOMS_NORMALISES.indexOf(nomme[1]) + 1]
    : chiffre
      ? [Number(chiffre[2]), Number(chiffre[1])]
      : iso
        ? [Number(iso[1]), Number(iso[2])]
        : [0, 0];
  return mois >= 1 && mois <= 12 && annee >= 1900 ? { annee, mois } : null;
}

export const libelleMois = (m: Mois) => `${NOMS_MOIS[m.mois - 1]} ${m.annee}`;

export const cleMois = (m: Mois) => `${m.annee}-${String(m.mois).padStart(2, '0')}`;

export const memeMois = (a: Mois | null, b: Mois) =>
  a !== null && a.annee === b.annee && a.mois === b.mois;

/** Mois d'une date « JJ/MM/AAAA » ; `null` pour une date absente ou fausse. */
export function moisDeDate(valeur: unknown): Mois | null {
  const date = verifierDate(String(valeur ?? ''));
  return date.valide
    ? { annee: Number(date.iso.slice(0, 4)), mois: Number(date.iso.slice(5, 7)) }
    : null;
}

/** Mois de la fiche par son champ de période ; `null` si le module n'en a pas ou s'il est illisible. */
export const moisFiche = (definition: DefinitionModule, fiche: Fiche): Mois | null =>
  definition.champPeriode ? lireMois(fiche[definition.champPeriode]) : null;

/** Mois de la première date du module (la date de paiement), pour situer une période illisible. */
export function moisDateFiche(definition: DefinitionModule, fiche: Fiche): Mois | null {
  const champDate = definition.champs.find((c) => c.type === 'date');
  return champDate ? moisDeDate(fiche[champDate.cle]) : null;
}
