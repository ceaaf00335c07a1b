/** Fiche en lecture : chaque champ du module sous son libellé dérivé, puis les actions permises. */
import type { ComponentChildren } from 'preact';
import { deriverLibelle } from '../formulaire/libelleDerive';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { BadgeStatut } from './BadgeStatut';
import { mentionLienDisparu, type LiensDuModule } from './lienDisparu';
import { estMonetaire } from '../commun/champsMonetaires';
import { valeurAffichee } from '../commun/valeurCellule';
import { texteValeur } from '../noyau/texteValeur';

const LONGUEUR_PLEINE_LARGEUR = 26;

export function FicheDetail({
  definition,
  fiche,
  devise,
  telephone,
  supprimer,
  modifier,
  retourListe,
  complement,
  actionsDocuments,
  liens,
}: {
  definition: DefinitionModule;
  fiche: Fiche;
  devise: string;
  telephone: boolean;
  supprimer?: () => void;
  modifier?: () => void;
  retourListe: () => void;
  /** Ce qui se lit sous les champs sans en être un (le solde de congés d'un salarié). */
  complement?: ComponentChildren;
  actionsDocuments?: ComponentChildren;
  liens: LiensDuModule | null;
}) {
  const premiere = texteValeur(fiche[definition.colonnes[0]]) || fiche.id.slice(0, 8);
  const statut = definition.champs.find((c) => c.type === 'statut');
  return (
    <article class="fiche-detail" data-testid={`fiche-${definition.id}`}>
      <header class="fiche-entete">
        <div>
          <h2 class="ecran-titre">
            Fiche {definition.objetCentral} — {premiere}
          </h2>
          <p class="texte-secondaire">
            Version {texteValeur(fiche.version_enregistrement)}
            {fiche.est_exemple === true && <span class="badge-exemple">EXEMPLE</span>}
          </p>
        </div>
        {statut && <BadgeStatut valeur={texteValeur(fiche[statut.cle])} />}
      </header>
      <dl class="fiche-grille">
        {definition.champs.map((champ) => {
          const valeur = fiche[champ.cle];
          const vide = valeur === undefined || valeur === null || valeur === '';
          const mention = mentionLienDisparu(liens, fiche, champ.cle);
          let contenu;
          if (mention)
            contenu = (
              <span class="lien-disparu" title={String(valeur)}>
                {mention}
              </span>
            );
          else if (estMonetaire(champ)) contenu = valeurAffichee(champ, vide ? 0 : valeur, devise);
          else if (vide) contenu = '—';
          else if (champ.type === 'statut') contenu = <BadgeStatut valeur={String(valeur)} />;
          else contenu = valeurAffichee(champ, valeur, devise);
          const large =
            champ.type === 'textarea' || (!vide && String(valeur).length > LONGUEUR_PLEINE_LARGEUR);
          return (
            <div key={champ.cle} class={large ? 'fiche-cellule large' : 'fiche-cellule'}>
              {/* La valeur porte sa devise : le libellé ne la répète pas. */}
              <dt>
                {estMonetaire(champ)
                  ? deriverLibelle(champ, devise).labelSansDevise
                  : deriverLibelle(champ, devise).label}
              </dt>
              <dd data-cle={champ.cle}>{contenu}</dd>
            </div>
          );
        })}
      </dl>
      {complement}
      <div class="fiche-actions">
        {!telephone && (
          <button type="button" class="tandik-btn" onClick={retourListe}>
            Retour à la liste
          </button>
        )}
        <span class="espaceur" />
        {actionsDocuments}
        {supprimer && (
          <button
            type="button"
            class="tandik-btn destructif"
            data-testid={`supprimer-fiche-${definition.id}`}
            onClick={supprimer}
          >
            Supprimer
          </button>
        )}
        {modifier && (
          <button
            type="button"
            class="tandik-btn primaire"
            data-testid={`modifier-fiche-${definition.id}`}
            onClick={modifier}
          >
            Modifier
          </button>
        )}
      </div>
    </article>
  );
}
