/** Entrée d'un appareil secondaire : code d'invitation, puis connexion du collaborateur. */
import './rejoindre.css';
import { useState } from 'preact/hooks';
import { filtrerPin, LONGUEUR_PIN, surFrappePin } from '../acces/saisiePin';
import { EnTeteEntree } from '../acces/EnTeteEntree';
import { ChampLibelle } from '../commun/ChampLibelle';
import { Icone } from '../commun/Icone';
import type { Theme } from '../commun/theme';
import { infosApplication } from '../noyau/infosApplication';
import type { ClientSecondaire } from './clientSecondaire';
import {
  connecterCollaborateur,
  validerInvitation,
  type CompteAnnonce,
  type DependancesConnexion,
  type SaisieConnexion,
} from './connexionCollaborateur';

type Onglet = 'invitation' | 'connexion';

const ONGLETS: [Onglet, string, string][] = [
  ['invitation', "Code d'invitation (15 min)", 'onglet-rejoindre-invite'],
  ['connexion', 'Connexion directe', 'onglet-connexion-directe'],
];

const SAISIE_VIDE: SaisieConnexion = {
  identifiant: '',
  motDePasse: '',
  pin: '',
  nouveauMotDePasse: '',
  confirmationMotDePasse: '',
  nouveauPin: '',
  confirmationPin: '',
};

/** Mot de passe masqué, son libellé au-dessus. */
function ChampMotDePasse({
  id,
  libelle,
  valeur,
  changer,
  autocomplete,
}: {
  id: string;
  libelle: string;
  valeur: string;
  changer: (texte: string) => void;
  autocomplete: 'current-password' | 'new-password';
}) {
  return (
    <ChampLibelle
      id={id}
      libelle={libelle}
      type="password"
      autocomplete={autocomplete}
      value={valeur}
      onInput={(e) => changer(e.currentTarget.value)}
    />
  );
}

/** Six chiffres au plus, clavier numérique : PIN masqué, ou code d'invitation visible. */
function ChampChiffres({
  id,
  libelle,
  valeur,
  changer,
  visible = false,
}: {
  id: string;
  libelle: string;
  valeur: string;
  changer: (chiffres: string) => void;
  visible?: boolean;
}) {
  return (
    <ChampLibelle
      id={id}
      libelle={libelle}
      class="champ-pin"
      type={visible ? 'text' : 'password'}
      inputMode="numeric"
      autocomplete={visible ? 'one-time-code' : 'off'}
      placeholder={visible ? '000000' : '••••••'}
      maxLength={LONGUEUR_PIN}
      value={valeur}
      onInput={surFrappePin(changer)}
    />
  );
}

export function EcranRejoindreEquipe({
  client,
  dependances,
  theme,
}: {
  client: ClientSecondaire;
  dependances: DependancesConnexion;
  theme: Theme;
}) {
  const [onglet, setOnglet] = useState<Onglet>('invitation');
  const [code, setCode] = useState(() => filtrerPin(client.info.invite));
  const [saisie, setSaisie] = useState<SaisieConnexion>(SAISIE_VIDE);
  const [annonce, setAnnonce] = useState<CompteAnnonce | null>(null);
  const [info, setInfo] = useState('');
  const [erreur, setErreur] = useState(client.message);
  const [enCours, setEnCours] = useState(false);
  const [progression, setProgression] = useState<number | null>(null);

  const changer = (cle: keyof SaisieConnexion) => (valeur: string) =>
    setSaisie((s) => ({ ...s, [cle]: valeur }));
  // La valeur montrée et celle écrite viennent de la même clé de la saisie.
  const lier = (cle: keyof SaisieConnexion) => ({ valeur: saisie[cle], changer: changer(cle) });
  const aMotDePasse = annonce?.aMotDePasse ?? true;
  const premierAcces = annonce?.premierAcces === true;
  const nom = annonce?.nom ?? '';
  const codeValide = annonce?.code ?? '';

  // La connexion directe repart de zéro : ni sel, ni code validé, ni premier accès supposés.
  const choisirOnglet = (cible: Onglet) => {
    setOnglet(cible);
    if (cible === 'connexion') setAnnonce(null);
    setErreur('');
  };

  const verifierCode = async (e: Event) => {
    e.preventDefault();
    if (enCours) return;
    setErreur('');
    setInfo('');
    setEnCours(true);
    try {
      const issue = await validerInvitation(dependances, code);
      if ('erreur' in issue) {
        setErreur(issue.erreur);
        return;
      }
      setAnnonce(issue.annonce);
      setSaisie((s) => ({ ...s, identifiant: issue.annonce.identifiant }));
      setInfo(issue.info);
      setOnglet('connexion');
    } finally {
      setEnCours(false);
    }
  };

  const connecter = async (e: Event) => {
    e.preventDefault();
    if (enCours) return;
    setErreur('');
    setEnCours(true);
    try {
      const issue = await connecterCollaborateur(dependances, saisie, annonce, setProgression);
      if ('erreur' in issue) {
        if (issue.annonce) setAnnonce(issue.annonce);
        setErreur(issue.erreur);
        return;
      }
      const { jeton, compte, structure } = issue.ouverte;
      client.ouvrirSession(jeton, compte, structure);
      void client.rafraichirDepuisPrincipal().catch(() => undefined);
    } finally {
      setEnCours(false);
      setProgression(null);
    }
  };

  const libelleBouton = enCours
    ? `Authentification sécurisée...${progression === null ? '' : ` ${Math.round(progression * 100)} %`}`
    : premierAcces
      ? "Enregistrer mes accès et ouvrir l'application"
      : "Se connecter à l'équipe";

  return (
    <div class="entree">
      <EnTeteEntree theme={theme} />
      <main class="entree-contenu">
        <section class="entree-carte tandik-card rejoindre" data-testid="ecran-rejoindre-equipe">
          <img class="entree-logo" src="./medias/logos/logo.svg" alt="" width={56} height={56} />
          <h1 class="entree-titre">
            {onglet === 'invitation' ? "Rejoindre l'équipe" : 'Connexion collaborateur'}
          </h1>
          <p class="entree-sous-titre">
            {infosApplication.nom} · {client.info.structure_nom || "Réseau Wi-Fi local de l'équipe"}
          </p>
          <div class="onglets onglets-rejoindre" role="group" aria-label="Mode d'entrée">
            {ONGLETS.map(([cle, libelle, testId]) => (
              <button
                key={cle}
                type="button"
                class={`tandik-btn${onglet === cle ? ' primaire' : ''}`}
                aria-pressed={onglet === cle}
                data-testid={testId}
                onClick={() => choisirOnglet(cle)}
              >
                {libelle}
              </button>
            ))}
          </div>
          <p class="info-rejoindre" data-testid="info-rejoindre" aria-live="polite">
            {info}
          </p>
          <p class="message-erreur" role="alert" data-testid="erreur-rejoindre">
            {erreur}
          </p>
          {onglet === 'invitation' ? (
            <form
              class="rejoindre-formulaire"
              data-testid="form-rejoindre-code"
              onSubmit={verifierCode}
              noValidate
            >
              <p>
                Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le
                Propriétaire du poste principal.
              </p>
              <ChampChiffres
                id="wifi-input-code"
                libelle="Code d'invitation à 6 chiffres *"
                valeur={code}
                changer={setCode}
                visible
              />
              <button
                type="submit"
                class="tandik-btn primaire large"
                data-testid="btn-verifier-invitation-wifi"
                disabled={enCours}
              >
                {enCours ? 'Vérification en cours...' : "Valider le code d'invitation"}
              </button>
            </form>
          ) : (
            <form
              class="rejoindre-formulaire"
              data-testid="form-connexion-collaborateur"
              onSubmit={connecter}
              noValidate
            >
              {nom && (
                <p>
                  Collaborateur : <strong>{nom}</strong>
                </p>
              )}
              <ChampLibelle
                id="wifi-login-identifiant"
                libelle="Identifiant collaborateur *"
                autocomplete="username"
                autocapitalize="none"
                readOnly={codeValide !== ''}
                value={saisie.identifiant}
                onInput={(e) => {
                  changer('identifiant')(e.currentTarget.value);
                  // Un autre identifiant : le sel connu n'est plus le sien.
                  setAnnonce(null);
                }}
              />
              {aMotDePasse && (
                <ChampMotDePasse
                  id="wifi-login-mdp"
                  libelle={
                    premierAcces
                      ? 'Mot de passe initial (remis par le Propriétaire) *'
                      : 'Mot de passe personnel *'
                  }
                  autocomplete="current-password"
                  {...lier('motDePasse')}
                />
              )}
              <ChampChiffres
                id="wifi-login-pin"
                libelle={
                  premierAcces
                    ? 'Code PIN initial à 6 chiffres *'
                    : 'Code PIN personnel à 6 chiffres *'
                }
                {...lier('pin')}
              />
              {premierAcces && (
                <fieldset
                  class="bloc-premier-acces"
                  data-testid="bloc-personnalisation-premier-acces"
                >
                  <legend>Premier accès — Personnalisation obligatoire</legend>
                  <ChampMotDePasse
                    id="wifi-new-mdp"
                    libelle="Nouveau mot de passe personnel (6+ car.) *"
                    autocomplete="new-password"
                    {...lier('nouveauMotDePasse')}
                  />
                  <ChampMotDePasse
                    id="wifi-new-mdp-confirm"
                    libelle="Confirmer le nouveau mot de passe *"
                    autocomplete="new-password"
                    {...lier('confirmationMotDePasse')}
                  />
                  <ChampChiffres
                    id="wifi-new-pin"
                    libelle="Nouveau PIN (6 chiffres) *"
                    {...lier('nouveauPin')}
                  />
                  <ChampChiffres
                    id="wifi-new-pin-confirm"
                    libelle="Confirmer le nouveau PIN *"
                    {...lier('confirmationPin')}
                  />
                </fieldset>
              )}
              <button
                type="submit"
                class="tandik-btn primaire large"
                data-testid="btn-connexion-collaborateur-wifi"
                disabled={enCours}
                aria-live="polite"
              >
                <Icone nom="cadenas" />
                {libelleBouton}
              </button>
            </form>
          )}
        </section>
      </main>
    </div>
  );
}
