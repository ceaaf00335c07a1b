/** Page A4 unique d'un certificat ou du diplôme : marque de l'éditeur, jamais la structure. */
import { infosApplication } from '../noyau/infosApplication';
import type { DefinitionPdf } from './definitionPdf';
import { textesTitre, type DemandeTitre } from './demandeTitre';
import { PALETTE } from './descriptionDocument';
import { editeurTitres as e } from './materielEditeur';

const LARGEUR = 523;
const BLEU_BANDE = 390;

const filet = (x1: number, x2: number, y: number, epaisseur: number, couleur: string) => ({
  type: 'line',
  x1,
  y1: y,
  x2,
  y2: y,
  lineWidth: epaisseur,
  lineColor: couleur,
});

function tableauTitre(d: DemandeTitre) {
  const [libelle, valeur] = textesTitre(d).secondeLigne;
  const lignes: [string, string][] = [
    ['Application métier', `${infosApplication.nom} (v${infosApplication.version})`],
    [libelle, valeur],
    ['Date de réussite / Date de délivrance', `${d.dateReussite} / ${d.dateDelivrance}`],
  ];
  return {
    margin: [24, 0, 24, 28],
    table: {
      widths: ['*', '*'],
      body: lignes.map(([gauche, droite]) => [
        { text: gauche, bold: true, fillColor: PALETTE.zebre },
        { text: droite },
      ]),
    },
    layout: {
      hLineWidth: () => 0.75,
      vLineWidth: () => 0.75,
      hLineColor: () => PALETTE.lignesInternes,
      vLineColor: () => PALETTE.lignesInternes,
      paddingLeft: () => 8,
      paddingRight: () => 8,
      paddingTop: () => 6,
      paddingBottom: () => 6,
    },
  };
}

function blocSignature(d: DemandeTitre) {
  return {
    unbreakable: true,
    columns: [
      { width: '*', text: '' },
      {
        width: 270,
        alignment: 'center',
        stack: [
          {
            text: `Fait à ${e.villeSignature}, le ${d.dateDelivrance}`,
            fontSize: 9,
            color: PALETTE.secondaire,
            margin: [0, 0, 0, 4],
          },
          { text: `POUR ${e.marque}`, bold: true, fontSize: 8.5, color: PALETTE.bleu },
          {
            text: e.titreResponsable,
            bold: true,
            fontSize: 12,
            color: PALETTE.texte,
            margin: [0, 2, 0, 8],
          },
          {
            // Colonnes ajustées au contenu, entourées de vides : la paire reste centrée.
            columns: [
              { width: '*', text: '' },
              { width: 'auto', image: e.images.signature, fit: [118, 76] },
              { width: 'auto', image: e.images.cachet, fit: [94, 94] },
              { width: '*', text: '' },
            ],
            columnGap: 10,
            margin: [0, 0, 0, 8],
          },
          { canvas: [filet(20, 250, 0, 1.2, PALETTE.or)], alignment: 'left', margin: [0, 0, 0, 6] },
          { text: e.nomResponsable, bold: true, fontSize: 11.5, color: PALETTE.bleu },
        ],
      },
    ],
  };
}

export function definitionTitrePdf(d: DemandeTitre): DefinitionPdf {
  const textes = textesTitre(d);
  return {
    pageSize: 'A4',
    pageOrientation: 'portrait',
    pageMargins: [36, 32, 36, 40],
    info: { title: textes.titreDialogue },
    defaultStyle: { font: 'Roboto', fontSize: 10, color: PALETTE.texte },
    content: [
      {
        canvas: [
          { type: 'rect', x: 0, y: 0, w: BLEU_BANDE, h: 8, color: PALETTE.bleu },
          { type: 'rect', x: BLEU_BANDE, y: 0, w: LARGEUR - BLEU_BANDE, h: 8, color: PALETTE.or },
        ],
        margin: [0, 0, 0, 16],
      },
      {
        margin: [0, 0, 0, 14],
        columns: [
          {
            width: '*',
            stack: [
              { text: e.marque, bold: true, fontSize: 16, color: PALETTE.bleu },
              { text: e.slogan, italics: true, fontSize: 8.5, color: PALETTE.secondaire },
            ],
          },
          {
            width: 130,
            stack: [{ image: e.images.logo, fit: [120, 60], alignment: 'center' }],
          },
          {
            width: '*',
            alignment: 'right',
            stack: [
              { text: `Réf. : ${d.reference}`, bold: true, fontSize: 9 },
              { text: `Réussite : ${d.dateReussite}`, fontSize: 8.5, color: PALETTE.meta },
              { text: `Délivré le : ${d.dateDelivrance}`, fontSize: 8.5, color: PALETTE.meta },
            ],
          },
        ],
      },
      {
        canvas: [filet(0, LARGEUR, 0, 1.8, PALETTE.bleu), filet(0, LARGEUR, 3, 0.9, PALETTE.or)],
        margin: [0, 0, 0, 26],
      },
      {
        text: textes.entete,
        alignment: 'center',
        bold: true,
        fontSize: 17,
        color: PALETTE.bleu,
        margin: [0, 0, 0, 14],
      },
      {
        text: 'Décerné à',
        alignment: 'center',
        fontSize: 11,
        color: PALETTE.pied,
        margin: [0, 0, 0, 6],
      },
      {
        text: d.apprenant,
        alignment: 'center',
        bold: true,
        fontSize: 20,
        color: PALETTE.texte,
        margin: [0, 0, 0, 18],
      },
      {
        text: textes.declarationPdf,
        alignment: 'center',
        fontSize: 11.5,
        lineHeight: 1.5,
        margin: [24, 0, 24, 24],
      },
      tableauTitre(d),
      blocSignature(d),
    ],
    footer: (page: number, pages: number) => ({
      margin: [36, 8, 36, 14],
      columnGap: 12,
      columns: [
        {
          width: '*',
          text: `${e.marque} — ${e.slogan}`,
          fontSize: 7.5,
          color: PALETTE.pied,
        },
        {
          width: 'auto',
          text: `Réf. ${d.reference} · Page ${page} / ${pages}`,
          alignment: 'right',
          fontSize: 7.5,
          color: PALETTE.pied,
        },
      ],
    }),
  };
}
