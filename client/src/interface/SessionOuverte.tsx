/** Application déverrouillée : navigation, surveillance d'inactivité et contexte partagé des écrans. */
import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import type { Compte } from '../noyau/compte';
import { droitsDuRole, type DroitsRole } from '../acces/roles';
import {
  LIMITE_INACTIVITE_PRINCIPAL_MS,
  LIMITE_INACTIVITE_SECONDAIRE_MS,
} from '../acces/inactivite';
import {
  RAISON_ARRIERE_PLAN,
  RAISON_INACTIVITE,
  RAISON_MANUELLE,
  verrouillerSession,
} from '../acces/session';
import { surveillanceInactivite } from '../acces/surveillanceInactivite';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { usePreferencesAffichage } from '../formulaire/usePreferencesAffichage';
import type { Structure } from '../noyau/structure';
import type { DemandeSauvegarde } from '../coquille/demandeSauvegarde';
import { saisieDuCompte } from '../espace/saisieInterrompue';
import type { ConflitSync } from '../synchronisation/conflitSync';
import { resoudreConflit } from '../synchronisation/conflitSync';
import { ModaleConflitsSync } from '../synchronisation/ModaleConflitsSync';
import { MessageInfo } from '../commun/MessageInfo';
import {
  MESSAGE_ARRIERE_PLAN,
  MESSAGE_INACTIVITE,
  type ClientSecondaire,
} from '../telephone/clientSecondaire';
import type { PartageWifi } from '../partage/partageWifi';
import { Cadre } from './Cadre';
import { ContexteCoquille, type Coquille } from '../coquille/contexteCoquille';
import { droitsSurSecondaire } from '../coquille/ecransAccessibles';
import type { Theme } from '../commun/theme';
import { useDisposition } from './useDisposition';
import { useNavigation } from '../coquille/useNavigation';

export function SessionOuverte({
  donnees,
  compte,
  structure,
  definirStructure,
  theme,
  basculerTheme,
  comptages,
  setComptages,
  partage,
  secondaire,
}: {
  donnees: SourceDonnees;
  compte: Compte;
  structure: Structure;
  definirStructure: (structure: Structure) => void;
  theme: Theme;
  basculerTheme: () => void;
  comptages: Record<string, number> | null;
  setComptages: (comptages: Record<string, number> | null) => void;
  partage: PartageWifi;
  secondaire?: ClientSecondaire;
}) {
  // Sur un appareil secondaire, le rôle est celui que l'appareil maître a rendu.
  const droits = useMemo(
    () => (secondaire ? droitsSurSecondaire : (d: DroitsRole) => d)(droitsDuRole(compte.role)),
    [compte.role, secondaire],
  );
  const gabarit = useDisposition();
  // Préférences d'affichage des formulaires : au démarrage, au changement de compte et de disposition.
  usePreferencesAffichage(compte.id, gabarit === 'telephone');
  const [modeFormation, setModeFormation] = useState(false);
  const [conflits, setConflits] = useState<ConflitSync[]>([]);
  // Issue d'un règlement de conflit : dite là où se trouve l'utilisateur, quel que soit l'écran.
  const [avisConflit, setAvisConflit] = useState('');
  const [demandeSauvegarde, demanderSauvegarde] = useState<DemandeSauvegarde | null>(null);
  const navigation = useNavigation(droits, {
    modaleSauvegardeOuverte: demandeSauvegarde !== null,
    fermerModaleSauvegarde: () => demanderSauvegarde(null),
    conflitsEnAttente: conflits.length > 0,
    viderConflits: () => setConflits([]),
  });

  // Retirée au verrouillage ou à la déconnexion (démontage), réinstallée à l'ouverture suivante.
  useEffect(
    () =>
      secondaire
        ? surveillanceInactivite(LIMITE_INACTIVITE_SECONDAIRE_MS, (cause) => {
            void secondaire.deconnecter(
              cause === 'inactivite' ? MESSAGE_INACTIVITE : MESSAGE_ARRIERE_PLAN,
            );
          })
        : surveillanceInactivite(LIMITE_INACTIVITE_PRINCIPAL_MS, (cause) =>
            verrouillerSession(
              donnees,
              cause === 'inactivite' ? RAISON_INACTIVITE : RAISON_ARRIERE_PLAN,
            ),
          ),
    [donnees, secondaire],
  );

  // Rafraîchissement et rejeu toutes les 4 secondes tant que la session Wi-Fi est ouverte.
  useEffect(() => {
    if (!secondaire) return;
    secondaire.demarrerMinuterie();
    return () => secondaire.arreterMinuterie();
  }, [secondaire]);

  const recompter = useCallback(async () => {
    setComptages(await donnees.compterFiches());
  }, [donnees, setComptages]);

  const { ouvrirModule, fermerMenus } = navigation;
  const entrainer = useCallback(
    (moduleId: string) => {
      setModeFormation(true);
      ouvrirModule(moduleId);
    },
    [ouvrirModule],
  );
  const verrouiller = useCallback(() => {
    fermerMenus();
    if (secondaire) void secondaire.deconnecter();
    else verrouillerSession(donnees, RAISON_MANUELLE);
  }, [donnees, fermerMenus, secondaire]);
  const quitterModeFormation = useCallback(() => setModeFormation(false), []);
  const ajouterConflits = useCallback((nouveaux: readonly ConflitSync[]) => {
    if (nouveaux.length === 0) return;
    setConflits((enAttente) => [...enAttente, ...nouveaux]);
  }, []);
  // Les conflits signalés par l'appareil maître rejoignent la même fenêtre.
  useEffect(() => secondaire?.recevoirConflits(ajouterConflits), [secondaire, ajouterConflits]);
  const resoudre = async (conflit: ConflitSync, choix: 'local' | 'distant') => {
    try {
      if (secondaire && conflit.source === 'wifi') {
        await secondaire.reglerConflit(conflit, choix);
        setConflits((enAttente) => enAttente.slice(1));
      } else {
        const issue = await resoudreConflit(donnees, conflit, choix, compte.identifiant);
        setAvisConflit(issue.message);
        const suite = issue.nouveauConflit ? [issue.nouveauConflit] : [];
        setConflits((enAttente) => [...suite, ...enAttente.slice(1)]);
      }
      await recompter();
    } catch (e) {
      setAvisConflit(`Résolution impossible : ${e instanceof Error ? e.message : String(e)}`);
    }
  };

  // Déverrouillé au milieu d'une saisie : retour au module où elle attend.
  useEffect(() => {
    const reprise = saisieDuCompte(compte.id);
    if (!reprise) return;
    setModeFormation(reprise.formation);
    ouvrirModule(reprise.moduleId);
  }, [compte.id, ouvrirModule]);

  const coquille: Coquille = {
    donnees,
    compte,
    droits,
    navigation,
    gabarit,
    theme,
    basculerTheme,
    verrouiller,
    structure,
    definirStructure,
    demandeSauvegarde,
    demanderSauvegarde,
    comptages,
    recompter,
    modeFormation,
    entrainer,
    quitterModeFormation,
    // Sans partage actif, un cycle rend la main aussitôt.
    cyclePartage: () => partage.cycleTirage(),
    partage,
    ajouterConflits,
    secondaire,
  };

  return (
    <ContexteCoquille.Provider value={coquille}>
      <Cadre />
      {avisConflit && (
        <div class="avis-coquille">
          <MessageInfo
            message={avisConflit}
            fermer={() => setAvisConflit('')}
            testId="avis-conflit"
          />
        </div>
      )}
      {conflits.length > 0 && (
        <ModaleConflitsSync
          conflits={conflits}
          devise={structure.devise}
          telephone={gabarit === 'telephone'}
          resoudre={resoudre}
          reporter={() => setConflits([])}
        />
      )}
    </ContexteCoquille.Provider>
  );
}
