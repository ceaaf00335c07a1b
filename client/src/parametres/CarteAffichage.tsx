/** Taille des champs de formulaire, sauvegarde chiffrée et fiches d'exemple. */
import { useState } from 'preact/hooks';
import { ChampLibelle } from '../commun/ChampLibelle';
import {
  appliquerPreferences,
  lirePreferences,
  preferencesParDefaut,
  type PreferencesAffichage,
} from '../formulaire/preferencesAffichage';
import { ciblePage } from '../formulaire/usePreferencesAffichage';
import { CarteParametres } from './CarteParametres';
import { ConfirmationExemples } from './ConfirmationExemples';
import { exemplesAEffacer, type ExemplesDuModule } from './exemplesAEffacer';
import { useCoquille } from '../coquille/contexteCoquille';

export function CarteAffichage({ signaler }: { signaler: (message: string) => void }) {
  const { compte, gabarit, donnees, recompter, demanderSauvegarde } = useCoquille();
  const telephone = gabarit === 'telephone';
  const unite = telephone ? 'dp' : 'px';
  const [preferences, setPreferences] = useState(() =>
    lirePreferences(ciblePage(telephone), compte.id),
  );
  const [enCours, setEnCours] = useState(false);
  // Exemples que l'effacement retirerait, montrés avant qu'il parte.
  const [aEffacer, setAEffacer] = useState<ExemplesDuModule[] | null>(null);

  const appliquer = (suivantes: PreferencesAffichage) => {
    appliquerPreferences(ciblePage(telephone), suivantes, compte.id);
    setPreferences(suivantes);
  };

  const signalerEchec = (e: unknown) =>
    signaler(
      `Opération sur les exemples impossible : ${e instanceof Error ? e.message : String(e)}`,
    );

  const surExemples = async (travail: () => Promise<string>) => {
    setEnCours(true);
    try {
      const message = await travail();
      await recompter();
      signaler(message);
    } catch (e) {
      signalerEchec(e);
    } finally {
      setEnCours(false);
    }
  };

  const effacer = () =>
    surExemples(async () => {
      setAEffacer(null);
      return `${await donnees.effacerExemples(compte.identifiant)} exemples supprimés (vos fiches réelles sont préservées).`;
    });

  /** Sans exemple à retirer, rien à confirmer : l'effacement passe et le dit. */
  const demanderEffacement = async () => {
    let exemples: ExemplesDuModule[];
    try {
      exemples = exemplesAEffacer(await donnees.lireToutesLesTables());
    } catch (e) {
      signalerEchec(e);
      return;
    }
    if (exemples.length === 0) await effacer();
    else setAEffacer(exemples);
  };

  const choisirRestauration = async (champ: HTMLInputElement) => {
    const fichier = champ.files?.[0];
    champ.value = '';
    if (!fichier) return;
    try {
      demanderSauvegarde({ mode: 'restauration', texteFichier: await fichier.text() });
    } catch {
      signaler('Impossible de lire ce fichier de sauvegarde.');
    }
  };

  return (
    <CarteParametres
      rubrique="affichage"
      titre="Affichage des formulaires, sauvegardes chiffrées et exemples"
    >
      <div class="grille-parametres">
        <CurseurReglage
          id="slider-hauteur-champs"
          libelle={`Hauteur (${preferences.hauteurChampPx}\u00a0${unite})`}
          min={40}
          max={56}
          valeur={preferences.hauteurChampPx}
          changer={(hauteurChampPx) => appliquer({ ...preferences, hauteurChampPx })}
        />
        <CurseurReglage
          id="slider-espacement-libelle"
          libelle={`Écart libellé (${preferences.espacementLibellePx}\u00a0${unite})`}
          min={2}
          max={16}
          valeur={preferences.espacementLibellePx}
          changer={(espacementLibellePx) => appliquer({ ...preferences, espacementLibellePx })}
        />
      </div>
      <div class="apercu-reglages" data-testid="apercu-reglages-form">
        <p class="apercu-titre">Aperçu immédiat (mémorisé pour votre compte)</p>
        <div class="champ">
          <label for="apercu-exemple-libelle">Exemple de libellé</label>
          <input
            id="apercu-exemple-libelle"
            readOnly
            value={
              telephone
                ? 'Saisie 40 dp / 2 dp — compacte et confortable'
                : 'Saisie confortable 16 px — hauteur et espacement appliqués'
            }
          />
        </div>
      </div>
      <div class="actions-parametres">
        <button
          type="button"
          class="tandik-btn"
          data-testid="btn-reset-reglages-form"
          onClick={() => appliquer(preferencesParDefaut(telephone))}
        >
          {telephone ? 'Rétablir par défaut (40 dp / 2 dp)' : 'Rétablir les valeurs par défaut'}
        </button>
        <button
          type="button"
          class="tandik-btn primaire"
          data-testid="btn-exporter-sauvegarde"
          onClick={() => demanderSauvegarde({ mode: 'export' })}
        >
          Exporter sauvegarde AES-256-GCM
        </button>
        <label class="tandik-btn bouton-fichier">
          Restaurer sauvegarde
          <input
            type="file"
            accept="application/json,.json"
            class="fichier-cache"
            data-testid="input-restaurer-sauvegarde"
            onChange={(e) => void choisirRestauration(e.currentTarget)}
          />
        </label>
        <button
          type="button"
          class="tandik-btn"
          data-testid="btn-generer-exemples"
          disabled={enCours}
          onClick={() =>
            void surExemples(
              async () => `${await donnees.chargerExemples(compte.identifiant)} exemples créés.`,
            )
          }
        >
          Générer des exemples
        </button>
        <button
          type="button"
          class="tandik-btn destructif"
          data-testid="btn-effacer-exemples"
          disabled={enCours}
          onClick={() => void demanderEffacement()}
        >
          Effacer les exemples
        </button>
      </div>
      {aEffacer && (
        <ConfirmationExemples
          exemples={aEffacer}
          annuler={() => setAEffacer(null)}
          confirmer={() => void effacer()}
          enCours={enCours}
        />
      )}
    </CarteParametres>
  );
}

function CurseurReglage({
  id,
  libelle,
  min,
  max,
  valeur,
  changer,
}: {
  id: string;
  libelle: string;
  min: number;
  max: number;
  valeur: number;
  changer: (valeur: number) => void;
}) {
  return (
    <ChampLibelle
      id={id}
      libelle={libelle}
      type="range"
      min={min}
      max={max}
      value={valeur}
      onInput={(e) => changer(Number(e.currentTarget.value))}
    />
  );
}
