/** Racine de l'interface : démarrage, puis choix de la face (chargement, initialisation, PIN, application). */
import { useEffect, useState } from 'preact/hooks';
import { AssistantInitialisation } from '../acces/AssistantInitialisation';
import { EcranConnexion } from '../acces/EcranConnexion';
import { demarrerAcces } from '../acces/session';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { infosApplication } from '../noyau/infosApplication';
import { structureParDefaut, type Structure } from '../noyau/structure';
import { SessionOuverte } from './SessionOuverte';
import { useAcces } from './useAcces';
import { useTheme } from './useTheme';

export function Application({ donnees }: { donnees: SourceDonnees }) {
  const [pret, setPret] = useState(false);
  const [erreurDemarrage, setErreurDemarrage] = useState('');
  const [structure, setStructure] = useState<Structure>(structureParDefaut);
  // Tenus ici, ils survivent au verrouillage qui démonte la session.
  const [comptages, setComptages] = useState<Record<string, number>>({});
  const acces = useAcces();
  const [theme, basculerTheme] = useTheme(acces.compteCourant?.id);

  useEffect(() => {
    (async () => {
      await demarrerAcces(donnees);
      setStructure(await donnees.lireStructure());
      // Compter avant d'être prêt : le tableau de bord ne montre jamais un total provisoire qui
      // proposerait d'ajouter des exemples à une base déjà remplie.
      setComptages(await donnees.compterFiches());
      setPret(true);
    })().catch((e: unknown) =>
      setErreurDemarrage(
        `Ouverture de la base locale impossible : ${e instanceof Error ? e.message : String(e)}`,
      ),
    );
  }, [donnees]);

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
    />
  );
}
