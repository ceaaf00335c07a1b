/**
 * Source de données qui signale chacune de ses écritures et, quand elle le sait, les fiches
 * qu'elle a changées : le partage Wi-Fi n'envoie ainsi à l'hôte que ces fiches-là. Une méthode
 * ajoutée plus tard à l'interface compte comme écriture de détail inconnu tant que son nom ne dit
 * pas une lecture.
 */
import type { ResultatEcriture, SourceDonnees } from '../donnees/sourceDonnees';

/** Fiche écrite ou supprimée. */
export interface FicheChangee {
  table: string;
  id: string;
}

const LECTURE = /^(lire|compter|verifier)/;
// Le journal ne voyage pas dans la copie remise à l'hôte.
const SANS_EFFET_PARTAGE = new Set(['journaliser']);
// Comptes, invitations et structure, petits, partent à chaque envoi ; les résultats
// d'entraînement ne voyagent pas : ces écritures ne touchent aucune fiche.
const SANS_FICHE = new Set([
  'enregistrerCompte',
  'ecrireInvitations',
  'enregistrerActeEquipe',
  'enregistrerStructure',
  'initialiserProprietaire',
  'enregistrerResultatFormation',
  'rattacherResultatsFormation',
]);

/**
 * Fiches qu'une écriture a pu changer, réussie ou non (`resultat` absent) ; `null` si on ne sait
 * pas lesquelles. Une fiche renvoyée sans avoir changé ne coûte que son envoi.
 */
function fichesChangees(nom: string, args: unknown[], resultat?: unknown): FicheChangee[] | null {
  const table = args[0] as string;
  if (nom === 'enregistrerFiche') {
    const id =
      (resultat as ResultatEcriture | undefined)?.fiche?.id ??
      (args[1] as Record<string, unknown>).id;
    return typeof id === 'string' ? [{ table, id }] : [];
  }
  if (nom === 'enregistrerLot') {
    // Lot refusé ou résultat perdu : les ids fournis sont les seules fiches possibles, les
    // autres n'existent pas encore ailleurs que dans ce lot.
    const ecrites = (resultat as ResultatEcriture[] | undefined)?.flatMap((r) =>
      r.fiche ? [r.fiche.id] : [],
    );
    const ids =
      ecrites ??
      (args[1] as Record<string, unknown>[]).flatMap((v) =>
        typeof v.id === 'string' ? [v.id] : [],
      );
    return ids.map((id) => ({ table, id }));
  }
  if (nom === 'supprimerFiches') return (args[1] as readonly string[]).map((id) => ({ table, id }));
  return SANS_FICHE.has(nom) ? [] : null;
}

export function sourceObservee(
  source: SourceDonnees,
  surEcriture: (fiches: readonly FicheChangee[] | null) => void,
): SourceDonnees {
  return new Proxy(source, {
    get(cible, nom, recepteur) {
      const valeur: unknown = Reflect.get(cible, nom, recepteur);
      if (typeof nom !== 'string' || typeof valeur !== 'function') return valeur;
      if (LECTURE.test(nom) || SANS_EFFET_PARTAGE.has(nom)) return valeur.bind(cible);
      return async (...args: unknown[]) => {
        let resultat: unknown;
        try {
          resultat = await (valeur as (...a: unknown[]) => Promise<unknown>).apply(cible, args);
          return resultat;
        } finally {
          surEcriture(fichesChangees(nom, args, resultat));
        }
      };
    },
  });
}
