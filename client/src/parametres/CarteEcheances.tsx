/** Réglage des échéances du tableau de bord : enregistré dès le choix, pour tous les appareils. */
import { useCoquille } from '../coquille/contexteCoquille';
import { CHOIX_JOURS_AVANT_ECHEANCE, joursAvantEcheance } from '../noyau/joursAvantEcheance';
import { CarteParametres } from './CarteParametres';
import type { EnregistrerStructure } from './useEnregistrementStructure';

export function CarteEcheances({ enregistrer }: { enregistrer: EnregistrerStructure }) {
  const { structure } = useCoquille();
  return (
    <CarteParametres rubrique="echeances" titre="Échéances du tableau de bord">
      <div class="grille-parametres">
        <div class="champ">
          <label for="param-jours-echeance">Contrats signalés avant leur fin</label>
          <select
            id="param-jours-echeance"
            data-testid="param-jours-echeance"
            value={joursAvantEcheance(structure.joursAvantEcheance)}
            onChange={(e) => {
              const jours = Number(e.currentTarget.value);
              void enregistrer(
                { ...structure, joursAvantEcheance: jours },
                `Échéances : les contrats sont signalés ${jours} jours avant leur fin.`,
              );
            }}
          >
            {CHOIX_JOURS_AVANT_ECHEANCE.map((jours) => (
              <option key={jours} value={jours}>
                {jours} jours
              </option>
            ))}
          </select>
        </div>
      </div>
    </CarteParametres>
  );
}
