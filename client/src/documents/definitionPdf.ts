/** Mise en page PDF d'une description : bande, en-tête à trois colonnes, titre, tableau, signature. */
import { type AlignementCellule, type Densite } from './alignement';
import {
  alignementH,
  fonctionSignataire,
  imagesSignature,
  lignesEncadre,
  lignesMentions,
  lignesOrganisme,
  lignesTotaux,
  logoAffiche,
  nomSignataire,
  PALETTE,
  PART_BANDE_BLEUE,
  texteFaitA,
  type DescriptionDocument,
} from './descriptionDocument';
import { largeurTexteMax } from './largeurTexteMax';
import { libelleFormat, profilPage } from './orientation';
import { pagesComptees } from './totauxPages';

/** Définition de page telle que l'écrivain PDF la lit (objet JSON plus la fonction de pied). */
export type DefinitionPdf = Record<string, unknown>;

const MARGE_BAS_PT = 42;

const PADDING_HORIZONTAL_PAYSAGE: Record<Densite, number> = {
  compact: 3.5,
  normal: 5,
  confort: 7.5,
};
const PADDING_VERTICAL: Record<Densite, number> = { compact: 3, normal: 4.8, confort: 7.2 };

/** L'écrivain PDF ne lit que le PNG et le JPEG : une autre image est laissée de côté. */
const imageLisible = (url: string | undefined) =>
  url && /^data:image\/(png|jpe?g);base64,/i.test(url) ? url : undefined;

/**
 * Images du fichier, chacune déclarée une fois et citée par son nom : une image donnée en ligne
 * serait décodée, recompressée et écrite de nouveau à chaque page qui la porte (logo, signature et
 * cachet de 500 bulletins).
 */
class ImagesDocument {
  readonly parNom: Record<string, string> = {};
  private readonly noms = new Map<string, string>();

  /** Nom de l'image dans le fichier, ou `undefined` pour une image illisible. */
  nommer(url: string | undefined): string | undefined {
    const lisible = imageLisible(url);
    if (!lisible) return undefined;
    let nom = this.noms.get(lisible);
    if (!nom) {
      nom = `image${this.noms.size + 1}`;
      this.noms.set(lisible, nom);
      this.parNom[nom] = lisible;
    }
    return nom;
  }
}

/** Une propriété laissée « undefined » coûte cher à l'écrivain PDF sur des milliers de cellules. */
function cellule(proprietes: Record<string, unknown>): Record<string, unknown> {
  for (const cle of Object.keys(proprietes)) {
    if (proprietes[cle] === undefined) delete proprietes[cle];
  }
  return proprietes;
}

/** Alignement vertical et densité d'une cellule, traduits en marges supplémentaires. */
export function margesCellule(a: AlignementCellule | undefined): number[] | undefined {
  if (!a) return undefined;
  const c = a.pad === 'confort' ? 4 : a.pad === 'compact' ? 1.5 : 2.5;
  if (a.v === 'top') return [0, 0, 0, 2 * c];
  if (a.v === 'bottom') return [0, 2 * c, 0, 0];
  if (a.v === 'middle' && a.pad === 'confort') return [0, c, 0, c];
  return undefined;
}

const TRAIT_BORD = 0.9;
const TRAIT_INTERIEUR = 0.65;

/**
 * Place du texte dans chaque colonne, traits et marges déduits ; `undefined` quand la largeur
 * dépend du contenu.
 */
function placesColonnes(
  largeurs: readonly string[],
  largeurTableau: number,
  marge: number,
): (number | undefined)[] {
  const n = largeurs.length;
  const utile = largeurTableau - 2 * TRAIT_BORD - (n - 1) * TRAIT_INTERIEUR - n * 2 * marge;
  const pourcents = largeurs.map((l) => (/^\d+(\.\d+)?%$/.test(l) ? parseFloat(l) / 100 : 0));
  const etoiles = largeurs.filter((l) => l === '*').length;
  const resteEtoiles = utile * (1 - pourcents.reduce((a, b) => a + b, 0));
  return largeurs.map((l, i) =>
    l === '*' ? resteEtoiles / etoiles : pourcents[i] > 0 ? utile * pourcents[i] : undefined,
  );
}

/**
 * Un texte sûr de tenir sur sa ligne est remis d'un bloc à l'écrivain PDF : même rendu, sans la
 * mesure ni le tracé mot par mot qui font l'essentiel du temps d'un long état.
 */
function dUnBloc(texte: string, taille: number, place: number | undefined): true | undefined {
  return place !== undefined && largeurTexteMax(texte, taille) <= place - 1 ? true : undefined;
}

export function taillePoliceTableau(d: DescriptionDocument): number {
  const colonnes = Math.max(1, d.entetes.length);
  if ((d.orientation ?? 'portrait') === 'landscape') return colonnes >= 8 ? 8 : 8.5;
  return colonnes >= 6 ? 8.2 : 9;
}

/** Tableau des lignes [debut, fin[ ; `basDePage` remplace les totaux par le compte de la page. */
function tableau(d: DescriptionDocument, debut = 0, fin = d.lignes.length, basDePage?: string) {
  const paysage = d.orientation === 'landscape';
  const densite = d.densiteTableau ?? 'normal';
  const horizontal = paysage
    ? PADDING_HORIZONTAL_PAYSAGE[densite]
    : Math.max(3.5, PADDING_HORIZONTAL_PAYSAGE[densite] - 0.5);
  const vertical = PADDING_VERTICAL[densite];
  const n = d.entetes.length;
  const taille = taillePoliceTableau(d);
  const largeurs =
    d.largeursColonnes && d.largeursColonnes.length === n
      ? d.largeursColonnes
      : d.entetes.map(() => '*');
  const places = placesColonnes(
    largeurs,
    profilPage(d.orientation ?? 'portrait').largeurUtilePt,
    horizontal,
  );
  const entete = d.entetes.map((texte, i) =>
    cellule({
      text: texte,
      noWrap: dUnBloc(texte, taille, places[i]),
      bold: true,
      color: '#FFFFFF',
      fillColor: PALETTE.bleu,
      alignment: alignementH(d, i, 'entete'),
      margin: margesCellule(d.alignementsEntetes?.[i]),
    }),
  );
  const corps = d.lignes.slice(debut, fin).map((ligne, k) => {
    const r = debut + k;
    return d.entetes.map((_, i) =>
      cellule({
        text: ligne[i] ?? '',
        noWrap: dUnBloc(ligne[i] ?? '', taille, places[i]),
        fillColor: r % 2 === 1 ? PALETTE.zebre : undefined,
        alignment: alignementH(d, i, r),
        margin: margesCellule(d.alignementsCellules?.[r]?.[i]),
      }),
    );
  });
  const totaux = basDePage
    ? [
        d.entetes.map((_, i) =>
          i === 0 ? { text: basDePage, colSpan: n, bold: true, fillColor: PALETTE.totaux } : {},
        ),
      ]
    : lignesTotaux(d).map((ligneTotal) =>
        d.entetes.map((_, i) =>
          cellule({
            text: ligneTotal[i] ?? '',
            noWrap: dUnBloc(ligneTotal[i] ?? '', taille, places[i]),
            bold: true,
            fillColor: PALETTE.totaux,
            alignment: d.alignements?.[i] ?? 'left',
          }),
        ),
      );
  const lignes = 1 + corps.length + totaux.length;
  const bordHorizontal = (i: number) => i === 0 || i === lignes;
  const bordVertical = (i: number) => i === 0 || i === n;
  return {
    fontSize: taille,
    table: {
      headerRows: 1,
      dontBreakRows: true,
      widths: largeurs,
      body: [entete, ...corps, ...totaux],
    },
    layout: {
      hLineWidth: (i: number) => (bordHorizontal(i) || i === 1 ? TRAIT_BORD : TRAIT_INTERIEUR),
      vLineWidth: (i: number) => (bordVertical(i) ? TRAIT_BORD : TRAIT_INTERIEUR),
      hLineColor: (i: number) => (bordHorizontal(i) ? PALETTE.attenue : PALETTE.lignesInternes),
      vLineColor: (i: number) => (bordVertical(i) ? PALETTE.attenue : PALETTE.lignesInternes),
      paddingLeft: () => horizontal,
      paddingRight: () => horizontal,
      paddingTop: () => vertical,
      paddingBottom: () => vertical,
    },
  };
}

const LARGEURS_ENCADRE = ['18%', '32%', '18%', '32%'];
/** Marge intérieure d'une cellule de tableau sans réglage, chez l'écrivain PDF. */
const MARGE_CELLULE_DEFAUT = 4;

/** Encadré d'identité : rubriques en gras, sans en-tête, bordé comme le tableau. */
function encadre(d: DescriptionDocument) {
  const profil = profilPage(d.orientation ?? 'portrait');
  const places = placesColonnes(LARGEURS_ENCADRE, profil.largeurUtilePt, MARGE_CELLULE_DEFAUT);
  return {
    margin: [0, 0, 0, 12],
    table: {
      widths: LARGEURS_ENCADRE,
      body: lignesEncadre(d).map((ligne) =>
        ligne.map((texte, i) =>
          cellule({
            text: texte,
            noWrap: dUnBloc(texte, profil.taillePolicePt, places[i]),
            bold: i % 2 === 0,
          }),
        ),
      ),
    },
    layout: {
      hLineWidth: () => TRAIT_INTERIEUR,
      vLineWidth: () => TRAIT_INTERIEUR,
      hLineColor: () => PALETTE.lignesInternes,
      vLineColor: () => PALETTE.lignesInternes,
      fillColor: (_ligne: number, _noeud: unknown, colonne: number) =>
        colonne % 2 === 0 ? PALETTE.zebre : null,
    },
  };
}

function blocSignature(d: DescriptionDocument, fichier: ImagesDocument) {
  const { signature, cachet } = imagesSignature(d);
  const images = [fichier.nommer(signature), fichier.nommer(cachet)];
  const pile: Record<string, unknown>[] = [
    { text: texteFaitA(d), fontSize: 8.5, color: PALETTE.secondaire, margin: [0, 0, 0, 5] },
    { text: fonctionSignataire(d), fontSize: 10, bold: true, margin: [0, 0, 0, 8] },
  ];
  if (images.some(Boolean)) {
    pile.push({
      columns: [
        ...(images[0]
          ? [{ width: '*', image: images[0], fit: [105, 64], alignment: 'center' }]
          : []),
        ...(images[1]
          ? [{ width: '*', image: images[1], fit: [72, 72], alignment: 'center' }]
          : []),
      ],
      columnGap: 8,
      margin: [0, 2, 0, 6],
    });
    pile.push({
      text: 'Signature importée',
      fontSize: 7,
      italics: true,
      color: PALETTE.attenue,
      margin: [0, 0, 0, 4],
    });
  } else {
    pile.push({
      text: 'Signature et cachet',
      fontSize: 8,
      color: PALETTE.pied,
      margin: [0, 18, 0, 32],
    });
  }
  const nom = nomSignataire(d);
  if (nom) pile.push({ text: nom, fontSize: 10, bold: true, color: PALETTE.bleu });
  return {
    unbreakable: true,
    margin: [0, 22, 0, 0],
    columns: [
      { width: '*', text: '' },
      { width: 240, alignment: 'center', stack: pile },
    ],
  };
}

/** Contenu d'une description : bande, en-tête, titre, encadré, tableau, signature. */
function contenuDocument(
  d: DescriptionDocument,
  fichier: ImagesDocument,
): Record<string, unknown>[] {
  const W = profilPage(d.orientation ?? 'portrait').largeurUtilePt;
  const bleu = Math.round(W * PART_BANDE_BLEUE);
  const logo = fichier.nommer(logoAffiche(d));
  const contenu: Record<string, unknown>[] = [
    {
      canvas: [
        { type: 'rect', x: 0, y: 0, w: bleu, h: 5, color: PALETTE.bleu },
        { type: 'rect', x: bleu, y: 0, w: W - bleu, h: 5, color: PALETTE.or },
      ],
      margin: [0, 0, 0, 10],
    },
    {
      columnGap: 10,
      margin: [0, 0, 0, 10],
      columns: [
        {
          width: '*',
          stack: lignesOrganisme(d),
          alignment: 'left',
          fontSize: 9.5,
          bold: true,
          color: PALETTE.bleu,
        },
        logo
          ? { width: 108, image: logo, fit: [96, 54], alignment: 'center' }
          : { width: 108, text: '', alignment: 'center' },
        {
          width: '*',
          stack: lignesMentions(d),
          alignment: 'right',
          fontSize: 8.5,
          color: PALETTE.meta,
        },
      ],
    },
    {
      canvas: [
        { type: 'line', x1: 0, y1: 0, x2: W, y2: 0, lineWidth: 1.5, lineColor: PALETTE.bleu },
        { type: 'line', x1: 0, y1: 3, x2: W, y2: 3, lineWidth: 0.8, lineColor: PALETTE.or },
      ],
      margin: [0, 0, 0, 14],
    },
    { text: d.titre.toUpperCase(), style: 'titre', alignment: 'center', margin: [0, 0, 0, 12] },
  ];
  if (lignesEncadre(d).length > 0) contenu.push(encadre(d));
  for (const paragraphe of d.paragraphes ?? []) {
    contenu.push({
      text: paragraphe,
      fontSize: 11,
      lineHeight: 1.45,
      alignment: 'justify',
      margin: [24, 0, 24, 10],
    });
  }
  const pages = pagesComptees(d);
  if (d.entetes.length > 0 && pages) {
    pages.forEach((p, i) =>
      contenu.push({
        ...tableau(d, p.debut, p.fin, p.texte),
        ...(i < pages.length - 1 ? { pageBreak: 'after' } : {}),
      }),
    );
  } else if (d.entetes.length > 0) contenu.push(tableau(d));
  if (d.signable) contenu.push(blocSignature(d, fichier));
  return contenu;
}

export function construireDefinitionPdf(d: DescriptionDocument): DefinitionPdf {
  return construireDefinitionPdfParties([d], d.titre);
}

/**
 * Plusieurs descriptions en un seul fichier, chacune à partir d'une nouvelle page ; l'orientation et
 * la numérotation des pages sont celles du premier.
 */
export function construireDefinitionPdfParties(
  parties: readonly DescriptionDocument[],
  titre: string,
): DefinitionPdf {
  const orientation = parties[0]?.orientation ?? 'portrait';
  const profil = profilPage(orientation);
  const format = libelleFormat(orientation);
  const images = new ImagesDocument();
  const contenu = parties.flatMap((partie, i) => {
    const blocs = contenuDocument(partie, images);
    if (i > 0) blocs[0] = { ...blocs[0], pageBreak: 'before' };
    return blocs;
  });
  return {
    pageSize: 'A4',
    pageOrientation: orientation,
    pageMargins: [profil.margePt, profil.margePt, profil.margePt, MARGE_BAS_PT],
    info: { title: titre },
    defaultStyle: { font: 'Roboto', fontSize: profil.taillePolicePt, color: PALETTE.texte },
    styles: { titre: { fontSize: 13.5, bold: true, color: PALETTE.texte } },
    content: contenu,
    images: images.parNom,
    footer: (page: number, pages: number) => ({
      margin: [28, 8, 28, 16],
      columns: [
        { text: '' },
        {
          text: `${format} · Page ${page} sur ${pages}`,
          alignment: 'right',
          fontSize: 7.5,
          color: PALETTE.pied,
        },
      ],
    }),
  };
}
