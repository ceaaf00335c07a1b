/** Assistant de premier démarrage : crée le compte Propriétaire en une ou deux étapes. */
import { useState } from 'preact/hooks';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { BoutonTravail } from '../commun/BoutonTravail';
import { Icone } from '../commun/Icone';
import type { Theme } from '../commun/theme';
import { ChoixPays } from '../commun/ChoixPays';
import { infosApplication } from '../noyau/infosApplication';
import {
  effacerBrouillon,
  ecrireBrouillon,
  lireBrouillon,
  type BrouillonAssistant,
} from './brouillonAssistant';
import { EnTeteEntree } from './EnTeteEntree';
import { LONGUEUR_PIN, pinComplet, surFrappePin } from './saisiePin';
import { useEcritureUnique } from '../commun/useEcritureUnique';
import { creerProprietaire } from './session';
import { stockageLocal } from '../commun/stockageNavigateur';
import { structureInitiale } from './structureInitiale';

interface ErreurAssistant {
  /** Ce qu'il faut corriger : un champ du formulaire, ou la base locale. */
  champ: 'identifiant' | 'pin' | 'base';
  texte: string;
}

export function AssistantInitialisation({
  donnees,
  theme,
}: {
  donnees: SourceDonnees;
  theme: Theme;
}) {
  const [brouillon, setBrouillon] = useState<BrouillonAssistant>(() =>
    lireBrouillon(stockageLocal()),
  );
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState<ErreurAssistant | null>(null);
  const [enCours, ecrireUneFois] = useEcritureUnique();

  const modifier = (partiel: Partial<BrouillonAssistant>) => {
    const suivant = { ...brouillon, ...partiel };
    setBrouillon(suivant);
    ecrireBrouillon(stockageLocal(), suivant);
  };
  const texte = (champ: keyof Omit<BrouillonAssistant, 'etape'>) => ({
    value: brouillon[champ],
    onInput: (e: Event) => modifier({ [champ]: (e.currentTarget as HTMLInputElement).value }),
  });

  const soumettre = async (e: Event) => {
    e.preventDefault();
    const identifiant = brouillon.identifiant.trim();
    if (!identifiant)
      return setErreur({
        champ: 'identifiant',
        texte: "L'identifiant Propriétaire est obligatoire.",
      });
    if (!pinComplet(pin))
      return setErreur({
        champ: 'pin',
        texte: 'Le code PIN doit comporter exactement 6 chiffres.',
      });
    setErreur(null);
    await ecrireUneFois(async () => {
      try {
        await creerProprietaire(donnees, identifiant, pin, structureInitiale(brouillon));
        effacerBrouillon(stockageLocal());
      } catch {
        setErreur({
          champ: 'base',
          texte: "Création du compte impossible : la base locale n'a pas répondu.",
        });
      }
    });
  };

  // L'erreur d'un champ s'efface dès que ce champ est corrigé, même depuis l'autre étape.
  const champValide: Record<ErreurAssistant['champ'], boolean> = {
    identifiant: brouillon.identifiant.trim() !== '',
    pin: pinComplet(pin),
    base: false,
  };
  const erreurAffichee = erreur && !champValide[erreur.champ] ? erreur.texte : '';

  return (
    <div class="entree">
      <EnTeteEntree theme={theme} />
      <main class="entree-contenu">
        <form class="entree-carte tandik-card assistant" onSubmit={soumettre} noValidate>
          <img class="entree-logo" src="./medias/logos/logo.svg" alt="" width={56} height={56} />
          <h1 class="entree-titre">{infosApplication.nom}</h1>
          <p class="entree-sous-titre">Initialisation du poste principal</p>
          <ol class="etapes" aria-label="Étapes">
            <li aria-current={brouillon.etape === 1 ? 'step' : undefined}>
              <span>1</span> Compte
            </li>
            <li aria-current={brouillon.etape === 2 ? 'step' : undefined}>
              <span>2</span> Structure
            </li>
          </ol>
          {brouillon.etape === 1 ? (
            <div class="assistant-champs">
              <div class="champ">
                <label for="champ-identifiant">Identifiant du Propriétaire *</label>
                <input
                  id="champ-identifiant"
                  data-testid="champ-identifiant"
                  autocomplete="username"
                  {...texte('identifiant')}
                />
              </div>
              <div class="champ">
                <label for="champ-pin">Code PIN personnel (6 chiffres) *</label>
                <input
                  id="champ-pin"
                  data-testid="champ-pin"
                  type="password"
                  inputMode="numeric"
                  autocomplete="new-password"
                  maxLength={LONGUEUR_PIN}
                  value={pin}
                  onInput={surFrappePin(setPin)}
                />
              </div>
              <div class="champ">
                <label for="champ-pays">Pays et devise (CFA / RDC hors ligne) *</label>
                <ChoixPays
                  id="champ-pays"
                  valeur={brouillon.paysCode}
                  choisir={(paysCode) => modifier({ paysCode })}
                />
              </div>
            </div>
          ) : (
            <div class="assistant-champs">
              <div class="ligne-champs">
                <div class="champ" style={{ flex: '65 1 0' }}>
                  <label for="champ-structure">Nom de votre structure</label>
                  <input
                    id="champ-structure"
                    autocomplete="organization"
                    {...texte('nomOrganisme')}
                  />
                </div>
                <div class="champ" style={{ flex: '35 1 0' }}>
                  <label for="champ-ville">Ville de signature</label>
                  <input id="champ-ville" {...texte('villeSignature')} />
                </div>
              </div>
              <div class="ligne-champs">
                <div class="champ" style={{ flex: '60 1 0' }}>
                  <label for="champ-signataire">Nom complet du signataire</label>
                  <input id="champ-signataire" autocomplete="name" {...texte('signataireNom')} />
                </div>
                <div class="champ" style={{ flex: '40 1 0' }}>
                  <label for="champ-fonction">Fonction du signataire</label>
                  <input id="champ-fonction" {...texte('signataireFonction')} />
                </div>
              </div>
            </div>
          )}
          {erreurAffichee && (
            <p class="message-erreur" role="alert">
              {erreurAffichee}
            </p>
          )}
          <div class="assistant-actions">
            {brouillon.etape === 1 ? (
              <button type="button" class="tandik-btn" onClick={() => modifier({ etape: 2 })}>
                Configurer ma structure
                <Icone nom="chevron-droite" />
              </button>
            ) : (
              <button type="button" class="tandik-btn" onClick={() => modifier({ etape: 1 })}>
                <Icone nom="chevron-gauche" />
                Précédent
              </button>
            )}
            <BoutonTravail
              type="submit"
              classe="primaire"
              testId="bouton-creer-proprietaire"
              enCours={enCours}
            >
              {!enCours && <Icone nom="check" />}
              Créer le compte et démarrer
            </BoutonTravail>
          </div>
          {enCours && (
            <p class="entree-etat" role="status">
              Sécurisation du code PIN…
            </p>
          )}
        </form>
      </main>
    </div>
  );
}
