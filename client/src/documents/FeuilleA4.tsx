/** Une page de l'aperçu A4, aux proportions réelles, dessinée depuis la description du document. */
import type { JSX } from 'preact';
import { MARGES_CSS, type AlignementCellule } from './alignement';
import {
  alignementH,
  fonctionSignataire,
  imagesSignature,
  lignesEncadre,
  lignesOrganisme,
  lignesTotaux,
  logoAffiche,
  nomSignataire,
  texteFaitA,
  type DescriptionDocument,
} from './descriptionDocument';
import { libelleFormat, libelleOrientation, type TypeDocument } from './orientation';
import { lignesParPage, nombrePages } from './pagesApercu';
import { pagesComptees } from './totauxPages';

function styleCellule(
  d: DescriptionDocument,
  colonne: number,
  ligne: number | 'entete',
): JSX.CSSProperties {
  const a: AlignementCellule | undefined =
    ligne === 'entete'
      ? d.alignementsEntetes?.[colonne]
      : d.alignementsCellules?.[ligne]?.[colonne];
  return {
    textAlign: alignementH(d, colonne, ligne),
    verticalAlign: a?.v ?? 'middle',
    padding: MARGES_CSS[a?.pad ?? d.densiteTableau ?? 'normal'],
  };
}

export function FeuilleA4({
  description: d,
  type,
  page,
}: {
  description: DescriptionDocument;
  type: TypeDocument;
  page: number;
}) {
  const orientation = d.orientation ?? 'portrait';
  const parPage = lignesParPage(orientation);
  const pages = nombrePages(d.lignes.length, orientation);
  const derniere = page === pages - 1;
  const debut = page * parPage;
  const compte = pagesComptees(d)?.[page];
  const [nom, ...niveaux] = lignesOrganisme(d);
  const logo = logoAffiche(d);
  const { signature, cachet } = imagesSignature(d);
  const nomSigne = d.structure.signataireNom?.trim() ? nomSignataire(d) : '';
  const mentions = [
    d.structure.mentionsDroite,
    d.reference ? `Réf. : ${d.reference}` : '',
    `Date : ${d.dateDocument}`,
    `Format : ${libelleFormat(orientation)}`,
  ]
    .filter(Boolean)
    .join('\n');
  return (
    <div
      class={`feuille-a4 ${orientation}`}
      data-testid="apercu-feuille-a4"
      data-orientation={orientation}
    >
      <div class="a4-bande" />
      <div class="a4-entete" data-testid="doc-a4-header-3col">
        <div>
          <div class="a4-organisme">{nom}</div>
          {niveaux.map((n) => (
            <div key={n} class="a4-niveau">
              {n}
            </div>
          ))}
        </div>
        <div class="a4-logo">{logo && <img src={logo} alt="" />}</div>
        <div class="a4-mentions">{mentions}</div>
      </div>
      <h3 class="a4-titre">{d.titre}</h3>
      <p class="a4-sous-titre">
        Format {libelleOrientation(orientation)} (
        {orientation === 'landscape' ? '297 × 210 mm' : '210 × 297 mm'})
        {d.entetes.length > 0 && ` · ${d.entetes.length} colonnes`}
      </p>
      {page === 0 && lignesEncadre(d).length > 0 && (
        <table class="a4-table a4-fiche a4-encadre" data-testid="apercu-encadre">
          <tbody>
            {lignesEncadre(d).map((ligne, r) => (
              <tr key={r}>
                {ligne.map((texte, c) => (
                  <td key={c}>{texte}</td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {page === 0 &&
        d.paragraphes?.map((texte, i) => (
          <p key={i} class="a4-paragraphe">
            {texte}
          </p>
        ))}
      {d.entetes.length > 0 && (
        <table class={`a4-table${type === 'fiche' ? ' a4-fiche' : ''}`}>
          <thead>
            <tr>
              {d.entetes.map((t, i) => (
                <th key={i} style={styleCellule(d, i, 'entete')}>
                  {t}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {d.lignes.slice(debut, debut + parPage).map((ligne, i) => (
              <tr key={debut + i}>
                {d.entetes.map((_, c) => (
                  <td key={c} style={styleCellule(d, c, debut + i)}>
                    {ligne[c] ?? ''}
                  </td>
                ))}
              </tr>
            ))}
            {compte && (
              <tr class="a4-totaux" data-testid="apercu-compte-page">
                <td colSpan={d.entetes.length} style={{ padding: MARGES_CSS.normal }}>
                  {compte.texte}
                </td>
              </tr>
            )}
            {!compte &&
              derniere &&
              lignesTotaux(d).map((ligneTotal, t) => (
                <tr key={`total-${t}`} class="a4-totaux">
                  {d.entetes.map((_, c) => (
                    <td
                      key={c}
                      style={{
                        textAlign: d.alignements?.[c] ?? (c === 0 ? 'left' : 'right'),
                        padding: MARGES_CSS[d.densiteTableau ?? 'normal'],
                      }}
                    >
                      {ligneTotal[c] ?? ''}
                    </td>
                  ))}
                </tr>
              ))}
          </tbody>
        </table>
      )}
      {derniere && (
        <div class="a4-signature">
          <div class="a4-fait">{texteFaitA(d)}</div>
          <div class="a4-fonction">{fonctionSignataire(d)}</div>
          {signature || cachet ? (
            <>
              <div class="a4-images">
                {signature && <img src={signature} alt="" class="a4-img-signature" />}
                {cachet && <img src={cachet} alt="" class="a4-img-cachet" />}
              </div>
              <div class="a4-importee">Signature importée</div>
            </>
          ) : (
            <div class="a4-place">Signature et cachet</div>
          )}
          {nomSigne && <div class="a4-nom">{nomSigne}</div>}
        </div>
      )}
      <div class="a4-pied">
        <span>{d.structure.nomOrganisme}</span>
        <strong>
          {libelleFormat(orientation)} · Page {page + 1} / {pages}
        </strong>
      </div>
    </div>
  );
}
