/**
 * Racine de l'interface : démarrage, puis choix de la face (chargement, initialisation, PIN,
 * entrée d'un appareil secondaire, application).
 */
import { useEffect, useMemo, useReducer, useState } from 'preact/hooks';
import { AssistantInitialisation } from '../acces/AssistantInitialisation';
import { EcranConnexion } from '../acces/EcranConnexion';
import { demarrerAcces } from '../acces/session';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { infosApplication } from '../noyau/infosApplication';
import { structureParDefaut, type Structure } from '../noyau/structure';
import type { ClientSecondaire } from '../telephone/clientSecondaire';
import type { DependancesConnexion } from '../telephone/connexionCollaborateur';
import { EcranRejoindreEquipe } from '../telephone/EcranRejoindreEquipe';
import { PartageWifi } from '../partage/partageWifi';
import { SessionOuverte } from './SessionOuverte';
import { useAcces } from './useAcces';
import { useTheme } from './useTheme';

export function Application({
  donnees: source,
  secondaire,
}: {
  donnees: SourceDonnees;
  /**
   * Présent sur un appareil secondaire : sa liaison avec l'appareil maître et ce qu'il faut pour
   * s'y connecter. Seul le poste principal pilote le serveur Wi-Fi de l'hôte.
   */
  secondaire?: { client: ClientSecondaire; connexion: DependancesConnexion };
}) {
  const client = secondaire?.client;
  // Toutes les écritures passent par le partage : il sait ainsi quand renvoyer la copie à l'hôte.
  const partage = useMemo(() => new PartageWifi(source), [source]);
  const donnees = partage.donnees;
  const [pret, setPret] = useState(false);
  const [erreurDemarrage, setErreurDemarrage] = useState('');
  const [structure, setStructure] = useState<Structure>(structureParDefaut);
  // Tenus ici, ils survivent au verrouillage qui démonte la session ; absents tant qu'inconnus.
  const [comptages, setComptages] = useState<Record<string, number> | null>(null);
  const acces = useAcces();
  const [theme, basculerTheme] = useTheme((client ? client.compte : acces.compteCourant)?.id);

  // Chaque changement de la liaison (copie reçue, file, session) redessine la face courante.
  const [, redessiner] = useReducer((n: number) => n + 1, 0);
  useEffect(
    () =>
      client?.abonner(() => {
        redessiner(undefined);
        void donnees.compterFiches().then(setComptages);
      }),
    [client, donnees],
  );

  useEffect(() => {
    (async () => {
      // Ni initialisation ni PIN sur un appareil secondaire : l'appareil maître tient les comptes.
      if (client) await client.demarrer();
      else await demarrerAcces(donnees);
      setStructure(await donnees.lireStructure());
      setPret(true);
      // Compter met les tables en mémoire : le tableau de bord s'affiche sans attendre et montre
      // ses compteurs dès qu'ils sont exacts, jamais un total provisoire.
      setComptages(await donnees.compterFiches());
    })().catch((e: unknown) =>
      setErreurDemarrage(
        `Ouverture de la base locale impossible : ${e instanceof Error ? e.message : String(e)}`,
      ),
    );
  }, [donnees, client]);

  useEffect(() => {
    if (!client) void partage.reprendre();
    const desabonner = partage.abonner((evenement) => {
      if (evenement === 'fiches') void donnees.compterFiches().then(setComptages);
    });
    return () => {
      desabonner();
      partage.arreterMinuterie();
    };
  }, [partage, donnees, client]);

  // La structure saisie à l'initialisation devient celle de la session qui s'ouvre.
  const idCourant = acces.compteCourant?.id;
  useEffect(() => {
    if (pret && idCourant) void donnees.lireStructure().then(setStructure);
  }, [donnees, pret, idCourant]);

  if (!pret) {
    return (
      <main class="chargement" data-testid="chargement" aria-live="polite">
        <img src="./medias/logos/logo.svg" alt="" width={96} height={96} />
        {erreurDemarrage ? (
          <p class="message-erreur" role="alert">
            {erreurDemarrage}
          </p>
        ) : (
          <p>Chargement de {infosApplication.nom}...</p>
        )}
      </main>
    );
  }
  // Sur un appareil secondaire, le compte est celui que l'appareil maître a accepté.
  const compte = secondaire ? secondaire.client.compte : acces.compteCourant;
  if (secondaire && !compte) {
    return (
      <EcranRejoindreEquipe
        client={secondaire.client}
        dependances={secondaire.connexion}
        theme={theme}
      />
    );
  }
  if (!compte) return <AssistantInitialisation donnees={donnees} theme={theme} />;
  if (!secondaire && acces.verrouille) {
    return (
      <EcranConnexion
        donnees={donnees}
        comptes={acces.comptes}
        raison={acces.raisonVerrouillage}
        theme={theme}
      />
    );
  }
  return (
    <SessionOuverte
      donnees={donnees}
      compte={compte}
      structure={secondaire ? secondaire.client.structure : structure}
      definirStructure={setStructure}
      theme={theme}
      basculerTheme={basculerTheme}
      comptages={comptages}
      setComptages={setComptages}
      partage={partage}
      secondaire={client}
    />
  );
}
