/** Un champ du formulaire, rendu selon son type, avec libellé, aide et message d'erreur. */
import { useRef } from 'preact/hooks';
import { ChampDate } from '../formulaire/ChampDate';
import { ChampNombre } from '../formulaire/ChampNombre';
import { EtiquetteChamp } from '../formulaire/EtiquetteChamp';
import type { LibelleDerive } from '../formulaire/libelleDerive';
import { CHOIX_VIDE } from '../formulaire/libelleDerive';
import { estCleIdentifiante, estTelephone, valeurLueEntiere } from '../formulaire/profilLargeur';
import { MODELE_IDENTIFIANT, useLargeurValeur } from '../formulaire/useLargeurValeur';
import type { DefinitionChamp } from '../noyau/definitions';
import { formaterMontant } from '../noyau/montants';
import { erreurNombre, estTypeNumerique } from '../noyau/nombres';
import { texteValeur } from '../noyau/texteValeur';
import { texteOption, type OptionReference } from './choixReference';

export interface ReferenceChamp {
  options: readonly OptionReference[];
  choisir: (option: OptionReference) => void;
  /** Absent sans droit d'écriture : pas de bouton « + ». */
  creer?: () => void;
  cibleObjet: string;
}

export function ChampSaisie({
  champ,
  derive,
  valeur,
  erreur,
  devise,
  compact,
  sansChoixVide,
  reference,
  prefixeId = 'champ',
  changer,
}: {
  champ: DefinitionChamp;
  derive: LibelleDerive;
  valeur: unknown;
  erreur?: string;
  devise: string;
  compact: boolean;
  /** Création rapide : les listes n'offrent pas de choix vide. */
  sansChoixVide?: boolean;
  reference?: ReferenceChamp;
  prefixeId?: string;
  changer: (valeur: unknown) => void;
}) {
  const id = `${prefixeId}-${champ.cle}`;
  const obligatoire = champ.obligatoire === true;
  const saisieTexte = useRef<HTMLInputElement>(null);
  const lueEntiere = valeurLueEntiere(champ.cle);
  useLargeurValeur(
    saisieTexte,
    texteValeur(valeur),
    estCleIdentifiante(champ.cle) ? MODELE_IDENTIFIANT : '',
    lueEntiere,
  );
  if (champ.type === 'date') {
    return (
      <ChampDate
        identifiant={prefixeId === 'champ' ? champ.cle : `${prefixeId}-${champ.cle}`}
        libelle={champ.libelle}
        derive={derive}
        obligatoire={obligatoire}
        valeur={texteValeur(valeur)}
        erreurFormulaire={erreur}
        changer={changer}
      />
    );
  }
  // Un texte qui n'est pas un nombre du champ est signalé dès la frappe, et tant qu'il reste.
  const message =
    erreur || (estTypeNumerique(champ.type) ? erreurNombre(valeur, champ.type) : null) || '';
  const invalide = message !== '';
  const idErreur = `erreur-${id}`;
  let saisie;
  switch (champ.type) {
    case 'select':
    case 'statut':
      saisie = (
        <select
          id={id}
          data-testid={id}
          value={texteValeur(valeur)}
          aria-invalid={invalide}
          aria-describedby={idErreur}
          onChange={(e) => changer(e.currentTarget.value)}
        >
          {!sansChoixVide && <option value="">{CHOIX_VIDE}</option>}
          {(champ.options ?? []).map((option) => (
            <option key={option} value={option}>
              {option}
            </option>
          ))}
        </select>
      );
      break;
    case 'textarea':
      saisie = (
        <textarea
          id={id}
          data-testid={id}
          rows={3}
          placeholder={derive.placeholder}
          value={texteValeur(valeur)}
          aria-invalid={invalide}
          aria-describedby={idErreur}
          onInput={(e) => changer(e.currentTarget.value)}
        />
      );
      break;
    case 'calcule': {
      const nombre = Number(valeur);
      const affiche =
        valeur === '' || valeur === undefined || Number.isNaN(nombre)
          ? texteValeur(valeur)
          : formaterMontant(nombre, devise);
      saisie = <input id={id} data-testid={id} type="text" readOnly value={affiche} />;
      break;
    }
    case 'entier':
    case 'decimal':
    case 'montant':
      saisie = (
        <ChampNombre
          id={id}
          type={champ.type}
          valeur={valeur}
          placeholder={derive.placeholder}
          centre={compact}
          invalide={invalide}
          idErreur={idErreur}
          changer={changer}
        />
      );
      break;
    default: {
      const liste = reference ? `suggestions-${id}` : undefined;
      const entree = (
        <input
          ref={saisieTexte}
          id={id}
          data-testid={id}
          type={estTelephone(champ.cle) ? 'tel' : 'text'}
          autoComplete="off"
          class={
            [compact && 'texte-centre', lueEntiere && 'valeur-entiere'].filter(Boolean).join(' ') ||
            undefined
          }
          list={liste}
          placeholder={derive.placeholder}
          value={texteValeur(valeur)}
          aria-invalid={invalide}
          aria-describedby={idErreur}
          onInput={(e) => {
            const texteSaisi = e.currentTarget.value;
            const option = reference?.options.find((o) => texteOption(o) === texteSaisi);
            if (option) reference?.choisir(option);
            else changer(texteSaisi);
          }}
        />
      );
      saisie = reference ? (
        <div class="champ-avec-bouton">
          {entree}
          <datalist id={liste}>
            {reference.options.map((o) => (
              <option key={texteOption(o)} value={texteOption(o)} />
            ))}
          </datalist>
          {reference.creer && (
            <button
              type="button"
              class="tandik-btn"
              title={`Créer rapidement : ${reference.cibleObjet}`}
              aria-label={`Créer rapidement : ${reference.cibleObjet}`}
              data-testid={`creation-rapide-${champ.cle}`}
              onClick={reference.creer}
            >
              +
            </button>
          )}
        </div>
      ) : (
        entree
      );
    }
  }
  return (
    <div class="champ-bloc">
      <EtiquetteChamp pour={id} derive={derive} obligatoire={obligatoire} />
      {saisie}
      <span class="champ-indication">{derive.hint}</span>
      <p class="champ-erreur" id={idErreur} data-testid={idErreur} role="alert">
        {message}
      </p>
    </div>
  );
}
