/** Champ date masqué « JJ/MM/AAAA » avec son calendrier et le sélecteur natif en secours. */
import './formulaire.css';
import { useLayoutEffect, useRef, useState } from 'preact/hooks';
import {
  dateDuJour,
  isoVersAffichage,
  masquerDate,
  MESSAGE_DATE_OBLIGATOIRE,
  segmentCurseur,
  verifierDate,
  verifierDateSaisie,
} from '../noyau/dates';
import { Icone } from '../commun/Icone';
import { Calendrier } from './Calendrier';
import { dateAffichee } from './grilleCalendrier';
import type { LibelleDerive } from './libelleDerive';
import { EtiquetteChamp } from './EtiquetteChamp';

const DELAI_DOUBLE_TAPE_MS = 320;

function erreurStricte(texte: string): string {
  const resultat = verifierDate(texte);
  return resultat.valide ? '' : resultat.erreur;
}

function partiesValides(texte: string): { jour: number; mois: number; annee: number } | null {
  const resultat = verifierDate(texte);
  if (!resultat.valide) return null;
  const [annee, mois, jour] = resultat.iso.split('-').map(Number);
  return { jour, mois, annee };
}

const dateIso = (d: { jour: number; mois: number; annee: number }): string =>
  `${d.annee}-${String(d.mois).padStart(2, '0')}-${String(d.jour).padStart(2, '0')}`;

export function ChampDate({
  identifiant,
  libelle,
  derive,
  obligatoire,
  valeur,
  erreurFormulaire,
  changer,
}: {
  identifiant: string;
  libelle: string;
  derive: LibelleDerive;
  obligatoire: boolean;
  valeur: string;
  erreurFormulaire?: string;
  changer: (texte: string) => void;
}) {
  const [erreur, setErreur] = useState('');
  const [ouvert, setOuvert] = useState(false);
  const zone = useRef<HTMLDivElement>(null);
  const natif = useRef<HTMLInputElement>(null);
  const saisie = useRef<HTMLInputElement>(null);
  const derniereTape = useRef(0);
  const valide = partiesValides(valeur);

  // Avant la peinture : dès que le calendrier se voit, Échap et la pression dehors le ferment.
  useLayoutEffect(() => {
    if (!ouvert) return;
    const fermer = () => setOuvert(false);
    const pressionDehors = (e: Event) => {
      if (!zone.current?.contains(e.target as Node)) fermer();
    };
    // Échap ferme le calendrier et ne va pas plus loin (ni modale, ni Retour).
    const echap = (e: KeyboardEvent) => {
      if (e.key !== 'Escape') return;
      e.preventDefault();
      e.stopPropagation();
      fermer();
    };
    window.addEventListener('keydown', echap, true);
    document.addEventListener('mousedown', pressionDehors);
    document.addEventListener('touchstart', pressionDehors);
    window.addEventListener('tandik-back-cal', fermer);
    return () => {
      document.removeEventListener('mousedown', pressionDehors);
      document.removeEventListener('touchstart', pressionDehors);
      window.removeEventListener('tandik-back-cal', fermer);
      window.removeEventListener('keydown', echap, true);
    };
  }, [ouvert]);

  const selectionnerSegment = () => {
    const champ = saisie.current;
    if (!champ) return;
    const [debut, fin] = segmentCurseur(champ.selectionStart ?? 0);
    champ.setSelectionRange(debut, fin);
  };

  const fixer = (texte: string, message: string) => {
    changer(texte);
    setErreur(message);
    setOuvert(false);
  };

  const maintenant = new Date();
  const erreurVisible = erreur || erreurFormulaire || '';

  return (
    <div class="champ-date" ref={zone}>
      <EtiquetteChamp pour={`champ-${identifiant}`} derive={derive} obligatoire={obligatoire} />
      <div class="champ-date-saisie">
        <input
          id={`champ-${identifiant}`}
          ref={saisie}
          type="text"
          inputMode="numeric"
          maxLength={10}
          autoComplete="off"
          placeholder="JJ/MM/AAAA"
          data-testid={`champ-${identifiant}`}
          aria-invalid={erreurVisible !== ''}
          aria-describedby={`erreur-date-${identifiant}`}
          value={valeur}
          onInput={(e) => {
            const masque = masquerDate(e.currentTarget.value);
            e.currentTarget.value = masque;
            changer(masque);
            const controle = verifierDateSaisie(masque, obligatoire);
            setErreur(controle.valide ? '' : controle.erreur);
          }}
          onBlur={(e) => {
            const texte = e.currentTarget.value.trim();
            if (texte === '') setErreur(obligatoire ? MESSAGE_DATE_OBLIGATOIRE : '');
            else setErreur(erreurStricte(texte));
          }}
          onDblClick={selectionnerSegment}
          onTouchEnd={() => {
            const instant = Date.now();
            if (instant - derniereTape.current < DELAI_DOUBLE_TAPE_MS) {
              // La sélection suit le curseur posé par cette tape-ci.
              window.setTimeout(selectionnerSegment, 0);
            }
            derniereTape.current = instant;
          }}
        />
        <button
          type="button"
          class="tandik-btn icone-seule champ-date-bouton"
          title="Choisir dans le calendrier (sélection directe année / décennie)"
          aria-label={`Ouvrir le calendrier pour ${libelle}`}
          aria-expanded={ouvert}
          data-testid={`calendrier-${identifiant}`}
          onClick={() => setOuvert(!ouvert)}
        >
          <Icone nom="calendrier" />
        </button>
        <input
          ref={natif}
          type="date"
          class="champ-date-natif"
          tabIndex={-1}
          aria-hidden="true"
          data-testid={`datepicker-${identifiant}`}
          value={valide ? dateIso(valide) : ''}
          onChange={(e) => {
            const iso = e.currentTarget.value;
            if (!iso) return;
            const texte = isoVersAffichage(iso);
            fixer(texte, erreurStricte(texte));
          }}
        />
      </div>
      {ouvert && (
        <Calendrier
          identifiant={identifiant}
          libelle={libelle}
          moisInitial={valide?.mois ?? maintenant.getMonth() + 1}
          anneeInitiale={valide?.annee ?? maintenant.getFullYear()}
          jourMarque={(mois, annee) =>
            valide && valide.mois === mois && valide.annee === annee ? valide.jour : null
          }
          choisir={(jour, mois, annee) => {
            const texte = dateAffichee(jour, mois, annee);
            fixer(texte, erreurStricte(texte));
          }}
          aujourdhui={() => fixer(dateDuJour(), '')}
          systeme={() => {
            const champ = natif.current;
            if (!champ) return;
            try {
              champ.showPicker();
            } catch {
              champ.click();
            }
          }}
          fermer={() => setOuvert(false)}
        />
      )}
      <p
        class="champ-erreur"
        id={`erreur-date-${identifiant}`}
        data-testid={`erreur-date-${identifiant}`}
        role="alert"
      >
        {erreurVisible}
      </p>
    </div>
  );
}
