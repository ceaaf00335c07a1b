/** Application déverrouillée : navigation, surveillance d'inactivité et contexte partagé des écrans. */
import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import type { Compte } from '../acces/compte';
import { droitsDuRole } from '../acces/roles';
import { RAISON_MANUELLE, verrouillerSession } from '../acces/session';
import { surveillanceInactivite } from '../acces/surveillanceInactivite';
import type { SourceDonnees } from '../donnees/sourceDonnees';
import { usePreferencesAffichage } from '../formulaire/usePreferencesAffichage';
import type { Structure } from '../noyau/structure';
import type { DemandeSauvegarde } from '../sauvegarde/demandeSauvegarde';
import { saisieDuCompte } from '../espace/saisieInterrompue';
import type { ConflitSync } from '../synchronisation/conflitSync';
import { resoudreConflit } from '../synchronisation/conflitSync';
import { ModaleConflitsSync } from '../synchronisation/ModaleConflitsSync';
import type { PartageWifi } from '../wifi/partageWifi';
import { Cadre } from './Cadre';
import { ContexteCoquille, type Coquille } from './contexteCoquille';
import type { Theme } from './theme';
import { useDisposition } from './useDisposition';
import { useNavigation } from './useNavigation';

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
}) {
  const droits = useMemo(() => droitsDuRole(compte.role), [compte.role]);
  const gabarit = useDisposition();
  // Préférences d'affichage des formulaires : au démarrage, au changement de compte et de disposition.
  usePreferencesAffichage(compte.id, gabarit === 'telephone');
  const [modeFormation, setModeFormation] = useState(false);
  const [conflits, setConflits] = useState<ConflitSync[]>([]);
  const [signalerConflit, setSignalerConflit] = useState<(message: string) => void>(
    () => () => undefined,
  );
  const [demandeSauvegarde, demanderSauvegarde] = useState<DemandeSauvegarde | null>(null);
  const navigation = useNavigation(droits, {
    modaleSauvegardeOuverte: demandeSauvegarde !== null,
    fermerModaleSauvegarde: () => demanderSauvegarde(null),
    conflitsEnAttente: conflits.length > 0,
    viderConflits: () => setConflits([]),
  });

  // Retirée au verrouillage (démontage), réinstallée au déverrouillage suivant.
  useEffect(() => surveillanceInactivite(donnees), [donnees]);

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
    verrouillerSession(donnees, RAISON_MANUELLE);
  }, [donnees, fermerMenus]);
  const quitterModeFormation = useCallback(() => setModeFormation(false), []);
  const ajouterConflits = useCallback(
    (nouveaux: readonly ConflitSync[], signaler: (message: string) => void) => {
      if (nouveaux.length === 0) return;
      setSignalerConflit(() => signaler);
      setConflits((enAttente) => [...enAttente, ...nouveaux]);
    },
    [],
  );
  const resoudre = async (conflit: ConflitSync, choix: 'local' | 'distant') => {
    try {
      signalerConflit(await resoudreConflit(donnees, conflit, choix, compte.identifiant));
      await recompter();
      setConflits((enAttente) => enAttente.slice(1));
    } catch (e) {
      signalerConflit(`Résolution impossible : ${e instanceof Error ? e.message : String(e)}`);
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
  };

  return (
    <ContexteCoquille.Provider value={coquille}>
      <Cadre />
      {conflits.length > 0 && (
        <ModaleConflitsSync
          conflits={conflits}
          resoudre={resoudre}
          reporter={() => setConflits([])}
        />
      )}
    </ContexteCoquille.Provider>
  );
}
