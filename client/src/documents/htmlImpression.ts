/** Page HTML autonome d'impression A4, tirée de la même description que le PDF et l'aperçu. */
import { MARGES_CSS, type AlignementCellule } from './alignement';
import {
  alignementH,
  fonctionSignataire,
  imagesSignature,
  lignesEncadre,
  lignesMentions,
  lignesTotaux,
  logoAffiche,
  nomSignataire,
  PALETTE,
  texteFaitA,
  type DescriptionDocument,
} from './descriptionDocument';
import { echapperHtml as e } from './echappementHtml';
import { imprimerHtml, type ResultatImpression } from './impressionHtml';
import { libelleFormat, profilPage } from './orientation';
import { pagesComptees } from './totauxPages';

/** Une image n'est reprise que si c'est bien une image encodée dans la page. */
const imageSure = (url: string | undefined) =>
  url && /^data:image\/(png|jpe?g|webp);base64,[A-Za-z0-9+/=]+$/i.test(url) ? url : undefined;

function styleCellule(d: DescriptionDocument, colonne: number, ligne: number | 'entete') {
  const resolu: AlignementCellule | undefined =
    ligne === 'entete'
      ? d.alignementsEntetes?.[colonne]
      : d.alignementsCellules?.[ligne]?.[colonne];
  const pad = MARGES_CSS[resolu?.pad ?? d.densiteTableau ?? 'normal'];
  return `text-align:${alignementH(d, colonne, ligne)};vertical-align:${resolu?.v ?? 'middle'};padding:${pad}`;
}

function blocSignature(d: DescriptionDocument): string {
  const { signature, cachet } = imagesSignature(d);
  const sig = imageSure(signature);
  const cac = imageSure(cachet);
  const images =
    sig || cac
      ? `<div class="imgs">${sig ? `<img src="${sig}" alt="" style="max-height:66px;max-width:130px">` : ''}${
          cac ? `<img src="${cac}" alt="" style="max-height:76px;max-width:76px">` : ''
        }</div><div class="imp">Signature importée</div>`
      : '<div class="plh">Signature et cachet</div>';
  const nom = nomSignataire(d);
  return `<div class="sig"><div>${e(texteFaitA(d))}</div><div class="fn">${e(fonctionSignataire(d))}</div>${images}${
    nom ? `<div class="nm">${e(nom)}</div>` : ''
  }</div>`;
}

export function construireHtmlImpression(d: DescriptionDocument): string {
  const orientation = d.orientation ?? 'portrait';
  const profil = profilPage(orientation);
  const logo = imageSure(logoAffiche(d));
  const padTotaux = MARGES_CSS[d.densiteTableau ?? 'normal'];
  const entetes = d.entetes
    .map((t, i) => `<th style="${styleCellule(d, i, 'entete')}">${e(t)}</th>`)
    .join('');
  const corps = (debut: number, fin: number) =>
    d.lignes
      .slice(debut, fin)
      .map(
        (ligne, k) =>
          `<tr>${d.entetes
            .map((_, i) => `<td style="${styleCellule(d, i, debut + k)}">${e(ligne[i] ?? '')}</td>`)
            .join('')}</tr>`,
      )
      .join('');
  const totaux = lignesTotaux(d)
    .map(
      (ligneTotal) =>
        `<tr class="tot">${d.entetes
          .map(
            (_, i) =>
              `<td style="text-align:${d.alignements?.[i] ?? 'left'};vertical-align:middle;padding:${padTotaux}">${e(ligneTotal[i] ?? '')}</td>`,
          )
          .join('')}</tr>`,
    )
    .join('');
  const table = (contenu: string, classe = '') =>
    `<table${classe}><thead><tr>${entetes}</tr></thead><tbody>${contenu}</tbody></table>`;
  // Un document qui compte ses pages imprime chaque page à part, son compte en bas.
  const pages = pagesComptees(d);
  const encadre = lignesEncadre(d)
    .map(
      (ligne) =>
        `<tr>${ligne.map((t, i) => `<td class="${i % 2 === 0 ? 'rub' : ''}">${e(t)}</td>`).join('')}</tr>`,
    )
    .join('');
  const tableau =
    d.entetes.length === 0
      ? ''
      : pages
        ? pages
            .map((p, i) =>
              table(
                `${corps(p.debut, p.fin)}<tr class="tot"><td colspan="${d.entetes.length}" style="padding:${padTotaux}">${e(p.texte)}</td></tr>`,
                i < pages.length - 1 ? ' class="saut"' : '',
              ),
            )
            .join('')
        : table(`${corps(0, d.lignes.length)}${totaux}`);
  const paragraphes = (d.paragraphes ?? []).map((t) => `<p class="par">${e(t)}</p>`).join('');
  // Le pied, en fin de document, ne sait pas sur quelle page il tombe : le numéro « Page n / N »
  // est laissé au moteur d'impression, dans la marge de chaque page.
  return `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>${e(d.titre)}</title>
<style>
@page{size:A4 ${orientation};margin:${profil.margeCssMm}mm;@bottom-right{content:"Page " counter(page) " / " counter(pages);font:10.5px Inter,Arial,sans-serif;color:${PALETTE.pied}}}
body{font-family:Inter,Arial,sans-serif;color:${PALETTE.texte};background:#fff;margin:0;-webkit-print-color-adjust:exact;print-color-adjust:exact}
.bande{height:5px;background:linear-gradient(90deg,${PALETTE.bleu} 0 74%,${PALETTE.or} 74% 100%);margin-bottom:10px}
.ent{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:center;padding-bottom:12px;border-bottom:2px solid ${PALETTE.bleu};margin-bottom:16px}
.org{font-weight:800;color:${PALETTE.bleu};font-size:15px}
.logo img{max-height:54px;max-width:110px}
.ment{font-size:11.5px;color:${PALETTE.meta};text-align:right;white-space:pre-line}
h1{text-align:center;font-size:16px;text-transform:uppercase;margin:0 0 14px}
table{width:100%;border-collapse:collapse;border:1pt solid ${PALETTE.attenue};font-size:${orientation === 'portrait' ? 12 : 11}px;table-layout:auto}
thead{display:table-header-group}
tr{break-inside:avoid;page-break-inside:avoid}
th{background:${PALETTE.bleu};color:#fff;border:.75pt solid #93A8D8}
td{border:.75pt solid ${PALETTE.lignesInternes};overflow-wrap:anywhere}
tbody tr:nth-child(even){background:${PALETTE.zebre}}
tr.tot{background:${PALETTE.totaux}}
tr.tot td{font-weight:700}
table.saut{break-after:page;page-break-after:always}
.par{margin:0 24px 12px;font-size:13px;line-height:1.5;text-align:justify}
table.enc{margin-bottom:14px}
td.rub{font-weight:700;background:${PALETTE.zebre}}
.sig{width:270px;margin:24px 0 0 auto;text-align:center;font-size:12px;break-inside:avoid;page-break-inside:avoid}
.fn{font-weight:700;margin-top:4px}
.imgs{display:flex;justify-content:center;align-items:center;gap:12px;margin:8px 0}
.imp{font-size:10px;color:${PALETTE.attenue};font-style:italic}
.plh{font-size:11px;color:${PALETTE.attenue};margin:26px 0 34px}
.nm{font-weight:800;color:${PALETTE.bleu};margin-top:6px}
.pied{margin-top:20px;border-top:1px solid #CBD5E1;padding-top:8px;font-size:10.5px;color:${PALETTE.pied};display:flex;justify-content:space-between}
</style></head><body>
<div class="bande"></div>
<div class="ent"><div class="org">${e(d.structure.nomOrganisme ?? '')}</div><div class="logo">${
    logo ? `<img src="${logo}" alt="">` : ''
  }</div><div class="ment">${lignesMentions(d).map(e).join('\n')}</div></div>
<h1>${e(d.titre)}</h1>
${encadre ? `<table class="enc"><tbody>${encadre}</tbody></table>` : ''}
${paragraphes}
${tableau}
${d.signable ? blocSignature(d) : ''}
<div class="pied"><span></span><span>${libelleFormat(orientation)}</span></div>
</body></html>`;
}

export function imprimerDocument(d: DescriptionDocument): ResultatImpression {
  const orientation = d.orientation ?? 'portrait';
  return imprimerHtml(construireHtmlImpression({ ...d, orientation }), d.titre, orientation);
}
