/** Racine de l'interface : démarrage, puis choix de la face (chargement, initialisation, PIN, application). */
import { useEffect, useMemo, useState } from 'preact/hooks';
import { AssistantInitialisation } from '../acces/AssistantInitialisation';
import { EcranConnexion } from '../acces/EcranConnexion';
import { demarrerAcces } from '../acces/session';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { infosApplication } from '../noyau/infosApplication';
import { structureParDefaut, type Structure } from '../noyau/structure';
import { PartageWifi } from '../wifi/partageWifi';
import { SessionOuverte } from './SessionOuverte';
import { useAcces } from './useAcces';
import { useTheme } from './useTheme';

export function Application({
  donnees: source,
  principal = true,
}: {
  donnees: SourceDonnees;
  /** Seul le poste principal pilote le serveur Wi-Fi de l'hôte. */
  principal?: boolean;
}) {
  // Toutes les écritures passent par le partage : il sait ainsi quand renvoyer la copie à l'hôte.
  const partage = useMemo(() => new PartageWifi(source), [source]);
  const donnees = partage.donnees;
  const [pret, setPret] = useState(false);
  const [erreurDemarrage, setErreurDemarrage] = useState('');
  const [structure, setStructure] = useState<Structure>(structureParDefaut);
  // Tenus ici, ils survivent au verrouillage qui démonte la session ; absents tant qu'inconnus.
  const [comptages, setComptages] = useState<Record<string, number> | null>(null);
  const acces = useAcces();
  const [theme, basculerTheme] = useTheme(acces.compteCourant?.id);

  useEffect(() => {
    (async () => {
      await demarrerAcces(donnees);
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
  }, [donnees]);

  useEffect(() => {
    if (principal) void partage.reprendre();
    const desabonner = partage.abonner((evenement) => {
      if (evenement === 'fiches') void donnees.compterFiches().then(setComptages);
    });
    return () => {
      desabonner();
      partage.arreterMinuterie();
    };
  }, [partage, donnees, principal]);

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
  if (!acces.compteCourant) return <AssistantInitialisation donnees={donnees} theme={theme} />;
  if (acces.verrouille) {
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
      compte={acces.compteCourant}
      structure={structure}
      definirStructure={setStructure}
      theme={theme}
      basculerTheme={basculerTheme}
      comptages={comptages}
      setComptages={setComptages}
      partage={partage}
    />
  );
}
