/** Visionneuse A4 interne : feuille paginée, zoom, plein écran, orientation et actions du document. */
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { BoutonOutilDoc } from './BoutonOutilDoc';
import type { DescriptionDocument } from './descriptionDocument';
import { partagerFichier } from './enregistrementFichier';
import { useDialogueModal } from '../commun/useDialogueModal';
import { BoutonTravail } from '../commun/BoutonTravail';
import { FeuilleA4 } from './FeuilleA4';
import { nomOrientation, type Orientation, type TypeDocument } from './orientation';
import {
  nombrePages,
  pourcentageZoom,
  tailleFeuille,
  zoomAjuste,
  zoomMoins,
  zoomPlus,
  type ModeZoom,
} from './pagesApercu';
import type { TravailDocument } from './travailDocument';

const MODES_AJUSTES: readonly [ModeZoom, string, string, string][] = [
  ['width', 'Largeur', 'Ajuster à la largeur', 'doc-zoom-fit'],
  ['page', 'Page', 'Ajuster à la page entière', 'doc-zoom-page'],
];

export interface ProprietesVisionneuse {
  description: DescriptionDocument;
  type: TypeDocument;
  nomFichier: string;
  statutEspace: string;
  /** Travail documentaire en cours dans l'espace : son bouton se montre occupé. */
  travail: TravailDocument | '';
  changerOrientation: (o: Orientation) => void;
  imprimer: () => Promise<void> | void;
  enregistrerPdf: () => Promise<void>;
  ouvrirExterne: () => Promise<void>;
  /** Fiche seule : le récapitulatif WhatsApp remplace le partage du PDF. */
  partagerFiche?: () => Promise<void> | void;
  produirePdfBase64: () => Promise<string>;
  fermer: () => void;
}

export function VisionneuseA4(p: ProprietesVisionneuse) {
  const d = p.description;
  const orientation = d.orientation ?? 'portrait';
  const [zoom, setZoom] = useState(1);
  const [mode, setMode] = useState<ModeZoom>('width');
  const [pleinEcran, setPleinEcran] = useState(false);
  const [page, setPage] = useState(0);
  const [statut, setStatut] = useState('');
  const [partageEnCours, setPartageEnCours] = useState(false);
  const scene = useRef<HTMLDivElement>(null);
  const feuille = useRef<HTMLDivElement>(null);
  const pages = nombrePages(d.lignes.length, orientation);
  const taille = tailleFeuille(orientation);
  const [hauteurContenu, setHauteurContenu] = useState(taille.hauteur);

  // Nouvelle orientation ou nouveau titre : retour en page 1, ajusté à la largeur.
  useEffect(() => {
    setPage(0);
    setMode('width');
  }, [orientation, d.titre]);

  useLayoutEffect(() => {
    const ajuster = () => {
      const s = scene.current;
      const f = feuille.current?.firstElementChild as HTMLElement | null;
      if (!s) return;
      const contenu = Math.max(taille.hauteur, f?.offsetHeight ?? 0);
      setHauteurContenu(contenu);
      setZoom((actuel) => {
        const nouveau = zoomAjuste(
          mode,
          actuel,
          { largeur: s.clientWidth, hauteur: s.clientHeight },
          { largeur: taille.largeur, hauteurContenu: contenu },
        );
        return nouveau ?? actuel;
      });
    };
    ajuster();
    const observateur = new ResizeObserver(ajuster);
    if (scene.current) observateur.observe(scene.current);
    window.addEventListener('resize', ajuster);
    return () => {
      observateur.disconnect();
      window.removeEventListener('resize', ajuster);
    };
  }, [mode, orientation, page, pleinEcran, d, taille.hauteur, taille.largeur]);

  const dialogue = useDialogueModal(p.fermer);

  const avecStatut = async (texte: string, action: () => Promise<void> | void) => {
    setStatut(texte);
    try {
      await action();
    } finally {
      setStatut('');
    }
  };

  const partager = async () => {
    if (p.partagerFiche) {
      await p.partagerFiche();
      return;
    }
    setStatut('Préparation du partage PDF…');
    setPartageEnCours(true);
    try {
      const base64 = await p.produirePdfBase64();
      const r = await partagerFichier(p.nomFichier, 'application/pdf', base64, d.titre);
      setStatut(r.message);
    } catch {
      setStatut('Partage PDF impossible.');
    } finally {
      setPartageEnCours(false);
    }
  };

  const zoomer = (suivant: (z: number) => number) => {
    setMode('manual');
    setZoom(suivant(zoom));
  };

  const nom = nomOrientation(orientation);
  const occupe = p.travail !== '' || partageEnCours;
  return (
    <dialog
      ref={dialogue}
      class={`visionneuse-a4${pleinEcran ? ' plein-ecran' : ''}`}
      aria-label={`Visualiseur PDF A4 : ${d.titre}`}
      data-testid="visualiseur-a4-interne"
      data-pdf-source="a4-proportionnel"
    >
      <div class="doc-barre" data-testid="barre-doc-superieure">
        <button
          type="button"
          class="tandik-btn discret"
          aria-label="Retour à l'écran précédent"
          data-testid="doc-btn-retour"
          onClick={p.fermer}
        >
          Retour
        </button>
        <strong class="doc-titre">{d.titre}</strong>
        <button
          type="button"
          class="tandik-btn discret"
          aria-label="Fermer le visualiseur documentaire"
          data-testid="fermer-apercu"
          onClick={p.fermer}
        >
          Fermer
        </button>
      </div>
      <div class="doc-outils" data-testid="barre-doc-zoom">
        <div class="doc-groupe" role="radiogroup" aria-label="Orientation A4">
          {(['portrait', 'landscape'] as const).map((o) => (
            <BoutonOutilDoc
              key={o}
              role="radio"
              aria-checked={orientation === o}
              choisi={orientation === o}
              testId={`orientation-apercu-${o}`}
              onClick={() => p.changerOrientation(o)}
            >
              {nomOrientation(o)}
            </BoutonOutilDoc>
          ))}
        </div>
        <div class="doc-groupe">
          <BoutonOutilDoc
            aria-label="Zoom arrière"
            testId="doc-zoom-moins"
            onClick={() => zoomer(zoomMoins)}
          >
            −
          </BoutonOutilDoc>
          <span class="doc-zoom" data-testid="doc-zoom-pct">
            {pourcentageZoom(zoom)}
          </span>
          <BoutonOutilDoc
            aria-label="Zoom avant"
            testId="doc-zoom-plus"
            onClick={() => zoomer(zoomPlus)}
          >
            +
          </BoutonOutilDoc>
          {MODES_AJUSTES.map(([m, libelle, titre, testId]) => (
            <BoutonOutilDoc
              key={m}
              choisi={mode === m}
              title={titre}
              testId={testId}
              onClick={() => setMode(m)}
            >
              {libelle}
            </BoutonOutilDoc>
          ))}
          <button
            type="button"
            class="tandik-btn petit doc-plein-ecran"
            data-testid="doc-plein-ecran"
            onClick={() => setPleinEcran(!pleinEcran)}
          >
            {pleinEcran ? 'Réduire' : 'Plein écran'}
          </button>
        </div>
        <div class="doc-groupe">
          <BoutonOutilDoc
            testId="doc-page-prec"
            disabled={page === 0}
            onClick={() => setPage(page - 1)}
          >
            Préc.
          </BoutonOutilDoc>
          <span class="doc-page" data-testid="doc-page-ind">
            Page {page + 1} / {pages}
          </span>
          <BoutonOutilDoc
            testId="doc-page-suiv"
            disabled={page >= pages - 1}
            onClick={() => setPage(page + 1)}
          >
            Suiv.
          </BoutonOutilDoc>
        </div>
      </div>
      <div class="doc-scene" ref={scene}>
        <div
          class="doc-cadre-feuille"
          style={{
            width: `${Math.ceil(taille.largeur * zoom)}px`,
            height: `${Math.ceil(hauteurContenu * zoom)}px`,
          }}
        >
          <div ref={feuille} style={{ transform: `scale(${zoom})`, transformOrigin: '0 0' }}>
            <FeuilleA4 description={d} type={p.type} page={Math.min(page, pages - 1)} />
          </div>
        </div>
      </div>
      <div class="doc-barre doc-barre-bas" data-testid="barre-doc-inferieure">
        <span class="doc-statut" role="status">
          {statut || p.statutEspace}
        </span>
        <button
          type="button"
          class="tandik-btn"
          data-testid="apercu-imprimer"
          onClick={() =>
            void avecStatut(`Ouverture de la boîte d'impression A4 ${nom}…`, p.imprimer)
          }
        >
          Imprimer
        </button>
        <BoutonTravail
          classe="primaire"
          testId="apercu-telecharger-pdf"
          enCours={p.travail === 'pdf-apercu'}
          bloque={occupe}
          onClick={() => void avecStatut(`Enregistrement du PDF A4 ${nom}…`, p.enregistrerPdf)}
        >
          Enregistrer PDF
        </BoutonTravail>
        <BoutonTravail
          testId="apercu-partager"
          enCours={partageEnCours}
          bloque={occupe}
          onClick={() => void partager()}
        >
          Partager
        </BoutonTravail>
        <BoutonTravail
          classe="discret"
          title="Ouvrir dans une application PDF externe (facultatif)"
          testId="apercu-ouvrir-externe"
          enCours={p.travail === 'pdf-externe'}
          bloque={occupe}
          onClick={() => void p.ouvrirExterne()}
        >
          Externe
        </BoutonTravail>
      </div>
    </dialog>
  );
}
