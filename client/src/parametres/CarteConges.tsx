/** Taux d'acquisition des congés : un réglage du propriétaire, montré partout avec les soldes. */
import { useState } from 'preact/hooks';
import { useCoquille } from '../coquille/contexteCoquille';
import { TAUX_CONGES_DEFAUT, TAUX_CONGES_MAX, tauxConges, texteTaux } from '../noyau/soldesConges';
import { CarteParametres } from './CarteParametres';
import type { EnregistrerStructure } from './useEnregistrementStructure';

export const MESSAGE_TAUX_INVALIDE = `Taux attendu : un nombre de jours entre 0 et ${TAUX_CONGES_MAX} (exemple : 2,5).`;

/** « 2,5 » comme « 2.5 » ; tout le reste est refusé plutôt que deviné. */
function lireTaux(texte: string): number | null {
  const nettoye = texte.trim().replace(',', '.');
  if (!/^\d+(\.\d+)?$/.test(nettoye)) return null;
  const taux = Number(nettoye);
  return taux <= TAUX_CONGES_MAX ? taux : null;
}

export function CarteConges({
  enregistrer,
  signaler,
}: {
  enregistrer: EnregistrerStructure;
  signaler: (message: string) => void;
}) {
  const { structure } = useCoquille();
  const [saisie, setSaisie] = useState(() => texteTaux(tauxConges(structure.tauxCongesMensuel)));
  return (
    <CarteParametres rubrique="conges" titre="Soldes de congés" testId="bloc-conges-parametres">
      <form
        class="grille-parametres"
        onSubmit={(e) => {
          e.preventDefault();
          const taux = lireTaux(saisie);
          if (taux === null) {
            signaler(MESSAGE_TAUX_INVALIDE);
            return;
          }
          setSaisie(texteTaux(taux));
          void enregistrer(
            { ...structure, tauxCongesMensuel: taux },
            `Taux des congés enregistré : ${texteTaux(taux)} j ouvrables par mois travaillé.`,
          );
        }}
      >
        <div class="champ">
          <label for="param-taux-conges">Jours acquis par mois travaillé</label>
          <input
            id="param-taux-conges"
            data-testid="param-taux-conges"
            type="text"
            inputMode="decimal"
            value={saisie}
            onInput={(e) => setSaisie(e.currentTarget.value)}
          />
        </div>
        <p class="texte-secondaire champ-large">
          Réglage de l'entreprise, {texteTaux(TAUX_CONGES_DEFAUT)} jours ouvrables par défaut :
          vérifiez-le avec votre convention collective. Les soldes l'affichent toujours à côté des
          jours acquis.
        </p>
        <div class="actions-parametres champ-large">
          <button type="submit" class="tandik-btn primaire" data-testid="btn-sauver-taux-conges">
            Enregistrer le taux
          </button>
        </div>
      </form>
    </CarteParametres>
  );
}
