/** Écran « Équipe & Wi-Fi » : partage local, collaborateurs, invitations et paquets de synchronisation. */
import './equipe.css';
import { useCallback, useEffect, useState } from 'preact/hooks';
import {
  basculerActivationCompte,
  creerCollaborateur,
  inviterDeNouveau,
  ROLES_COLLABORATEUR,
  validerCodeInvitation,
  type ResultatEquipe,
} from '../acces/collaborateurs';
import type { Compte } from '../noyau/compte';
import { lienInvitation, messageInvitation } from '../acces/invitation';
import type { Invitation } from '../noyau/invitationStockee';
import { libelleRole } from '../acces/roles';
import { useCoquille } from '../coquille/contexteCoquille';
import { useEcritureUnique } from '../commun/useEcritureUnique';
import { paysParCode } from '../noyau/pays';
import { infosApplication } from '../noyau/infosApplication';
import type { SessionWifi } from '../partage/etatServeurWifi';
import { BlocInvitation } from './BlocInvitation';
import { BoutonsPaquetSync } from './BoutonsPaquetSync';
import { CartePartageWifi, libelleAppareil } from './CartePartageWifi';
import { TableComptes } from './TableComptes';

const chiffres = (texte: string) => texte.replace(/\D/g, '').slice(0, 6);

export function EcranEquipe() {
  const { donnees, compte, structure, partage } = useCoquille();
  const auteur = compte.identifiant || 'proprietaire';
  const [etat, setEtat] = useState(partage.etat);
  const [comptes, setComptes] = useState<Compte[]>([]);
  const [message, setMessage] = useState('');
  const [invitation, setInvitation] = useState<Invitation | null>(null);
  const [nom, setNom] = useState('');
  const [identifiant, setIdentifiant] = useState('');
  const [motDePasse, setMotDePasse] = useState('');
  const [pin, setPin] = useState('');
  const [role, setRole] = useState('operateur');
  const [telephone, setTelephone] = useState(() => `${paysParCode(structure.paysCode).indicatif} `);
  const [nomWifi, setNomWifi] = useState('Wi-Fi Équipe');
  const [code, setCode] = useState('');
  const [occupe, lancer] = useEcritureUnique();

  const recharger = useCallback(async () => setComptes(await donnees.lireComptes()), [donnees]);

  useEffect(() => {
    void recharger();
    return partage.abonner((evenement) => {
      if (evenement === 'etat') setEtat(partage.etat);
      if (evenement === 'comptes') void recharger();
    });
  }, [partage, recharger]);

  // Le lien montré suit le partage en cours ; celui de l'invitation enregistrée ne sert qu'à elle.
  const lienAffiche =
    invitation && etat.actif && etat.url_base ? lienInvitation(etat.url_base, invitation.code) : '';
  const agir = (travail: () => Promise<ResultatEquipe | string | null>) =>
    lancer(async () => {
      try {
        const resultat = await travail();
        if (resultat === null) return;
        if (typeof resultat === 'string') return setMessage(resultat);
        if (resultat.ok && resultat.invitation) setInvitation(resultat.invitation);
        setMessage(resultat.message);
      } catch (e) {
        setMessage(`Action impossible : ${e instanceof Error ? e.message : String(e)}`);
      }
    });

  const creer = (e: Event) => {
    e.preventDefault();
    void agir(async () => {
      const resultat = await creerCollaborateur(
        donnees,
        { nomComplet: nom, identifiant, motDePasse, pin, role, telephone },
        auteur,
        partage.adresseBase(),
      );
      if (resultat.ok) {
        setNom('');
        setIdentifiant('');
        setMotDePasse('');
        setPin('');
        await recharger();
      }
      return resultat;
    });
  };

  const basculerPartage = () =>
    void agir(async () => {
      // Avec des dizaines de milliers de fiches, la première copie prend quelques secondes.
      if (!partage.etat.actif) setMessage('Préparation du partage Wi-Fi local…');
      return partage.basculer(auteur);
    });

  const basculerCompte = (c: Compte) =>
    void agir(async () => {
      const resultat = await basculerActivationCompte(donnees, c, auteur);
      await recharger();
      // La révocation doit atteindre l'hôte avant toute nouvelle requête de ce compte.
      await partage.pousser();
      await partage.cycleTirage();
      return resultat;
    });

  const revoquer = (s: SessionWifi) =>
    void agir(() => partage.revoquerAppareil(s.token, libelleAppareil(s), auteur));

  return (
    <div class="ecran ecran-equipe" data-testid="ecran-equipe">
      <CartePartageWifi
        etat={etat}
        message={message}
        occupe={occupe}
        basculer={basculerPartage}
        revoquer={revoquer}
      />
      <section class="tandik-card carte-equipe" aria-labelledby="titre-collaborateurs">
        <h2 id="titre-collaborateurs" class="ecran-titre">
          Créer un collaborateur & générer son invitation (15 min)
        </h2>
        <form class="formulaire-collaborateur" onSubmit={creer}>
          <div class="champ">
            <label for="collab-nom">Nom complet *</label>
            <input
              id="collab-nom"
              data-testid="collab-nom"
              value={nom}
              onInput={(e) => setNom(e.currentTarget.value)}
            />
          </div>
          <div class="champ">
            <label for="collab-id">Identifiant *</label>
            <input
              id="collab-id"
              data-testid="collab-id"
              autoCapitalize="none"
              value={identifiant}
              onInput={(e) => setIdentifiant(e.currentTarget.value)}
            />
          </div>
          <div class="champ">
            <label for="collab-mdp">Mot de passe *</label>
            <input
              id="collab-mdp"
              data-testid="collab-mdp"
              type="password"
              autoComplete="new-password"
              placeholder="6 caractères min."
              value={motDePasse}
              onInput={(e) => setMotDePasse(e.currentTarget.value)}
            />
          </div>
          <div class="champ">
            <label for="collab-pin">PIN (6 chiffres) *</label>
            <input
              id="collab-pin"
              data-testid="collab-pin"
              type="password"
              inputMode="numeric"
              autoComplete="off"
              maxLength={6}
              value={pin}
              onInput={(e) => {
                e.currentTarget.value = chiffres(e.currentTarget.value);
                setPin(e.currentTarget.value);
              }}
            />
          </div>
          <div class="champ">
            <label for="collab-role">Rôle</label>
            <select
              id="collab-role"
              data-testid="collab-role"
              value={role}
              onChange={(e) => setRole(e.currentTarget.value)}
            >
              {ROLES_COLLABORATEUR.map((r) => (
                <option key={r} value={r}>
                  {libelleRole(r)}
                </option>
              ))}
            </select>
          </div>
          <div class="champ">
            <label for="collab-tel">N° WhatsApp</label>
            <input
              id="collab-tel"
              type="tel"
              value={telephone}
              onInput={(e) => setTelephone(e.currentTarget.value)}
            />
          </div>
          <div class="champ">
            <label for="collab-wifi">Nom Wi-Fi</label>
            <input
              id="collab-wifi"
              value={nomWifi}
              onInput={(e) => setNomWifi(e.currentTarget.value)}
            />
          </div>
          <div class="formulaire-collaborateur-action">
            <button
              type="submit"
              class="tandik-btn primaire"
              data-testid="btn-creer-collab"
              disabled={occupe}
            >
              Créer collaborateur & invitation 15 min
            </button>
          </div>
        </form>
        {invitation && (
          <BlocInvitation
            invitation={invitation}
            lien={lienAffiche}
            message={messageInvitation(
              infosApplication.nom,
              { ...invitation, lien_local: lienAffiche },
              nomWifi,
              compte.nom_complet,
            )}
            signaler={setMessage}
          />
        )}
        <form
          class="verification-code"
          onSubmit={(e) => {
            e.preventDefault();
            void agir(async () => {
              const resultat = await validerCodeInvitation(donnees, code);
              if (resultat.ok) setCode('');
              return resultat;
            });
          }}
        >
          <h3>Vérifier un code d'invitation (15 minutes)</h3>
          <div class="verification-code-ligne">
            <input
              aria-label="Code d'invitation"
              data-testid="input-rejoindre-code"
              inputMode="numeric"
              placeholder="Code à 6 chiffres"
              maxLength={6}
              value={code}
              onInput={(e) => {
                e.currentTarget.value = chiffres(e.currentTarget.value);
                setCode(e.currentTarget.value);
              }}
            />
            <button
              type="submit"
              class="tandik-btn"
              data-testid="btn-valider-code"
              disabled={occupe}
            >
              Valider l'invitation
            </button>
          </div>
        </form>
        <TableComptes
          comptes={comptes}
          occupe={occupe}
          inviter={(c) => void agir(() => inviterDeNouveau(donnees, c, partage.adresseBase()))}
          basculer={basculerCompte}
        />
        <BoutonsPaquetSync signaler={setMessage} />
      </section>
    </div>
  );
}
