/**
 * Ce que le poste principal doit encore remettre à l'hôte : les fiches changées depuis le dernier
 * envoi réussi, ou une copie complète quand on ne sait pas dire ce qui a changé.
 */
import type { FicheChangee } from './sourceObservee';

export class ChangementsPartage {
  /** Une écriture a eu lieu : même sans fiche (comptes, invitations), un envoi est dû. */
  private ecriture = false;
  /** Identifiants changés, par table. */
  readonly fiches = new Map<string, Set<string>>();

  /** `complet` vrai par défaut : l'hôte n'a encore rien reçu de ce poste. */
  constructor(public complet = true) {}

  /** `null` : on ne sait pas ce qui a changé. */
  noter(fiches: readonly FicheChangee[] | null): void {
    this.ecriture = true;
    if (fiches === null) return this.exigerCopieComplete();
    // La copie complète porte déjà toutes les fiches.
    if (this.complet) return;
    for (const { table, id } of fiches) {
      let ids = this.fiches.get(table);
      if (!ids) this.fiches.set(table, (ids = new Set()));
      ids.add(id);
    }
  }

  exigerCopieComplete(): void {
    this.complet = true;
    this.fiches.clear();
  }

  aEnvoyer(): boolean {
    return this.complet || this.ecriture;
  }
}
