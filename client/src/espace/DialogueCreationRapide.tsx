/** Création rapide d'une fiche du module visé par un champ de référence, sans quitter le formulaire. */
import { useMemo, useState } from 'preact/hooks';
import { CelluleChamp } from '../formulaire/CelluleChamp';
import { colonnesTelephone } from '../formulaire/colonnesTelephone';
import { DISPOSITION_PAR_DEFAUT_RAPIDE, disposerLignes } from '../formulaire/dispositionLignes';
import { deriverLibelle } from '../formulaire/libelleDerive';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import type { DefinitionChamp, DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { calculerChamps, valeursParDefaut } from '../noyau/servicesDefinition';
import { ChampSaisie } from './ChampSaisie';
import { Modale } from '../commun/Modale';
import { premiereErreurRapide } from './verificationFiche';

const CHAMPS_MONTRES = 6;

const saisissable = (champ: DefinitionChamp) =>
  champ.type !== 'calcule' && champ.type !== 'textarea';

export function DialogueCreationRapide({
  cible,
  devise,
  peutEcrire,
  source,
  fermer,
  cree,
}: {
  cible: DefinitionModule;
  devise: string;
  peutEcrire: boolean;
  source: FichesDuMode;
  fermer: () => void;
  cree: (fiche: Fiche, message?: string) => void;
}) {
  const [valeurs, setValeurs] = useState<Record<string, unknown>>(() => valeursParDefaut(cible));
  const [erreur, setErreur] = useState('');
  const [envoi, setEnvoi] = useState(false);
  const premiers = useMemo(
    () => cible.champs.filter(saisissable).slice(0, CHAMPS_MONTRES),
    [cible],
  );
  // Les autres champs obligatoires du module visé restent à remplir pour que la création passe.
  const complements = useMemo(
    () => cible.champs.filter((c) => saisissable(c) && c.obligatoire && !premiers.includes(c)),
    [cible, premiers],
  );
  const disposition = useMemo(() => disposerLignes(premiers), [premiers]);
  const colonnes = useMemo(
    () => colonnesTelephone([...premiers, ...complements], devise),
    [premiers, complements, devise],
  );

  const champ = (c: DefinitionChamp, rapide: boolean) => (
    <CelluleChamp
      key={c.cle}
      disposition={rapide ? disposition[c.cle] : DISPOSITION_PAR_DEFAUT_RAPIDE}
      colonne={colonnes[c.cle] ?? 'full'}
      pleineLargeurSansPart={!c.court}
    >
      <ChampSaisie
        champ={c}
        derive={deriverLibelle(c, devise)}
        valeur={valeurs[c.cle]}
        devise={devise}
        compact={disposition[c.cle]?.profil === 'compact'}
        sansChoixVide
        prefixeId="rapide"
        changer={(v) => setValeurs({ ...valeurs, [c.cle]: v })}
      />
    </CelluleChamp>
  );

  const creer = async () => {
    if (!peutEcrire) {
      setErreur('Rôle Lecteur : création refusée.');
      return;
    }
    const calculees = calculerChamps(cible, valeurs);
    const defaut = premiereErreurRapide(cible, calculees);
    if (defaut) {
      setErreur(defaut);
      return;
    }
    setEnvoi(true);
    try {
      const resultat = await source.enregistrer(cible.table, { ...calculees, est_exemple: false });
      if (!resultat.ok || !resultat.fiche) {
        setErreur(resultat.message || 'Création rapide refusée.');
        return;
      }
      cree(resultat.fiche, resultat.message);
    } catch (e) {
      setErreur(e instanceof Error ? e.message : String(e));
    } finally {
      setEnvoi(false);
    }
  };

  return (
    <Modale
      libelle={`Création rapide : ${cible.objetCentral}`}
      testId="dialogue-creation-rapide"
      classe="modale-large"
      fermer={envoi ? undefined : fermer}
    >
      <div class="modale-entete">
        <h2 class="modale-titre">Création rapide — {cible.objetCentral}</h2>
        <button type="button" class="tandik-btn discret" onClick={fermer}>
          Fermer
        </button>
      </div>
      <form
        noValidate
        onSubmit={(e) => {
          e.preventDefault();
          void creer();
        }}
      >
        <div class="grille-formulaire">{premiers.map((c) => champ(c, true))}</div>
        {complements.length > 0 && (
          <>
            <p class="section-titre">Autres champs obligatoires</p>
            <div class="grille-formulaire">{complements.map((c) => champ(c, false))}</div>
          </>
        )}
        {erreur && (
          <p class="message-erreur" role="alert" data-testid="erreur-creation-rapide">
            {erreur}
          </p>
        )}
        <div class="modale-actions">
          <button type="button" class="tandik-btn" onClick={fermer}>
            Annuler
          </button>
          <button
            type="submit"
            class="tandik-btn primaire"
            disabled={envoi}
            data-testid="creer-selectionner"
          >
            Créer et sélectionner
          </button>
        </div>
      </form>
    </Modale>
  );
}
