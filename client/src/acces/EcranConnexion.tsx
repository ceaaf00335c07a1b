/** Écran PIN du poste verrouillé : choix du compte, six chiffres, déverrouillage local. */
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { Icone } from '../commun/Icone';
import type { Theme } from '../commun/theme';
import { infosApplication } from '../noyau/infosApplication';
import type { Compte } from '../noyau/compte';
import { messageAttentePin } from './attentePin';
import { EnTeteEntree } from './EnTeteEntree';
import { etatSaisiePin, LONGUEUR_PIN, surFrappePin } from './saisiePin';
import { deverrouillerSession, ERREUR_PIN_INCORRECT } from './session';
import { useAttentePin } from './useAttentePin';

/** Premier compte actif, sinon premier compte, sinon rien. */
function identifiantPropose(comptes: Compte[]): string {
  return (comptes.find((c) => c.actif) ?? comptes[0])?.identifiant ?? '';
}

/** Le nom du produit tient sur une ligne : sa taille descend de 20 à 14 px au besoin. */
function useTitreAjuste() {
  const titre = useRef<HTMLHeadingElement>(null);
  useLayoutEffect(() => {
    const element = titre.current;
    if (!element) return;
    let taille = 20;
    element.style.fontSize = `${taille}px`;
    while (taille > 14 && element.scrollWidth > element.clientWidth) {
      taille -= 0.5;
      element.style.fontSize = `${taille}px`;
    }
  }, []);
  return titre;
}

export function EcranConnexion({
  donnees,
  comptes,
  raison,
  theme,
}: {
  donnees: SourceDonnees;
  comptes: Compte[];
  raison: string;
  theme: Theme;
}) {
  const actifs = comptes.filter((c) => c.actif);
  const [identifiant, setIdentifiant] = useState(() => identifiantPropose(comptes));
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);
  const [essais, setEssais] = useState(0);
  const attente = useAttentePin(identifiant, essais);
  const champPin = useRef<HTMLInputElement>(null);
  const titre = useTitreAjuste();

  const soumettre = async (e: Event) => {
    e.preventDefault();
    if (enCours || attente > 0) return;
    setEnCours(true);
    try {
      const resultat = await deverrouillerSession(donnees, identifiant, pin);
      if (typeof resultat === 'string') {
        setErreur(resultat);
        if (resultat === ERREUR_PIN_INCORRECT) {
          setPin('');
          champPin.current?.focus();
        }
      }
    } finally {
      setEnCours(false);
      setEssais((n) => n + 1);
    }
  };

  return (
    <div class="entree">
      <EnTeteEntree theme={theme} />
      <main class="entree-contenu">
        <form
          class="entree-carte tandik-card connexion"
          data-testid="ecran-connexion"
          onSubmit={soumettre}
          noValidate
        >
          <img class="entree-logo" src="./medias/logos/logo.svg" alt="" width={56} height={56} />
          <h1 class="entree-titre une-ligne" ref={titre}>
            {infosApplication.nom}
          </h1>
          <p class="entree-sous-titre">
            {raison || 'Session verrouillée — Déverrouillage local par PIN'}
          </p>
          <div class="champ">
            <label for="login-identifiant">Compte *</label>
            {actifs.length > 1 ? (
              <select
                id="login-identifiant"
                data-testid="login-identifiant"
                value={identifiant}
                onChange={(e) => {
                  setIdentifiant(e.currentTarget.value);
                  setErreur('');
                }}
              >
                {actifs.map((c) => (
                  <option key={c.id} value={c.identifiant}>
                    {c.nom_complet} ({c.identifiant})
                  </option>
                ))}
              </select>
            ) : (
              <input
                id="login-identifiant"
                data-testid="login-identifiant"
                autocomplete="username"
                autocapitalize="none"
                value={identifiant}
                onInput={(e) => {
                  setIdentifiant(e.currentTarget.value);
                  setErreur('');
                }}
              />
            )}
          </div>
          <div class="champ">
            <label for="login-pin">Code PIN (6 chiffres) *</label>
            <input
              id="login-pin"
              ref={champPin}
              data-testid="login-pin"
              class="champ-pin"
              type="password"
              inputMode="numeric"
              autocomplete="current-password"
              placeholder="••••••"
              maxLength={LONGUEUR_PIN}
              autoFocus
              aria-describedby="etat-pin"
              value={pin}
              onInput={surFrappePin((chiffres) => {
                setPin(chiffres);
                setErreur('');
              })}
            />
            <div class="points-pin" aria-hidden="true">
              {Array.from({ length: LONGUEUR_PIN }, (_, i) => (
                <span key={i} class={i < pin.length ? 'plein' : ''} />
              ))}
            </div>
            <p id="etat-pin" class="etat-pin" aria-live="polite">
              {etatSaisiePin(pin.length, enCours)}
            </p>
          </div>
          {attente > 0 ? (
            <p class="message-erreur" role="status" data-testid="attente-pin">
              {messageAttentePin(attente)}
            </p>
          ) : (
            erreur && (
              <p class="message-erreur" role="alert" data-testid="erreur-connexion">
                {erreur}
              </p>
            )
          )}
          <button
            type="submit"
            class="tandik-btn primaire large"
            data-testid="bouton-deverrouiller"
            disabled={enCours || attente > 0}
          >
            <Icone nom="cadenas" />
            {enCours ? 'Vérification...' : "Déverrouiller l'application"}
          </button>
        </form>
      </main>
    </div>
  );
}
