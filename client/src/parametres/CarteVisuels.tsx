/** Logo, signature et cachet posés sur les documents A4, chacun avec son interrupteur. */
import { CarteParametres } from './CarteParametres';
import { useCoquille } from '../coquille/contexteCoquille';
import type { Structure } from '../noyau/structure';
import { imageReduite } from './reductionImage';
import type { EnregistrerStructure } from './useEnregistrementStructure';

type MembreImage = 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl';
type MembreDrapeau = 'afficherLogo' | 'apposerSignature' | 'apposerCachet';

interface Visuel {
  nom: string;
  importer: string;
  image: MembreImage;
  case: string;
  drapeau: MembreDrapeau;
  alternative: string;
  classeApercu: string;
}

const VISUELS: Visuel[] = [
  {
    nom: 'logo',
    importer: 'Importer mon logo',
    image: 'logoDataUrl',
    case: 'Afficher mon logo sur les PDF',
    drapeau: 'afficherLogo',
    alternative: 'Aperçu logo',
    classeApercu: 'apercu-visuel',
  },
  {
    nom: 'signature',
    importer: 'Importer ma signature',
    image: 'signatureDataUrl',
    case: 'Apposer ma signature',
    drapeau: 'apposerSignature',
    alternative: 'Aperçu signature',
    classeApercu: 'apercu-visuel',
  },
  {
    nom: 'cachet',
    importer: 'Importer mon cachet',
    image: 'cachetDataUrl',
    case: 'Apposer mon cachet',
    drapeau: 'apposerCachet',
    alternative: 'Aperçu cachet',
    classeApercu: 'apercu-visuel etroit',
  },
];

export function CarteVisuels({
  enregistrer,
  signaler,
}: {
  enregistrer: EnregistrerStructure;
  signaler: (message: string) => void;
}) {
  const { structure } = useCoquille();

  const importer = async (visuel: Visuel, champ: HTMLInputElement) => {
    const fichier = champ.files?.[0];
    // Vidé aussitôt : le même fichier peut être choisi de nouveau.
    champ.value = '';
    if (!fichier) return;
    let image: string;
    try {
      image = await imageReduite(fichier);
    } catch {
      signaler('Impossible de charger ce fichier image.');
      return;
    }
    await enregistrer(
      { ...structure, [visuel.image]: image, [visuel.drapeau]: true },
      'Visuel importé et activé pour vos documents A4.',
    );
  };

  const basculer = (visuel: Visuel, valeur: boolean) =>
    enregistrer({ ...structure, [visuel.drapeau]: valeur } as Structure);

  return (
    <CarteParametres rubrique="visuels" titre="Logo, signature et cachet sur vos documents A4">
      <ul class="liste-visuels">
        {VISUELS.map((visuel) => (
          <li key={visuel.nom} class="ligne-visuel">
            <label class="tandik-btn bouton-fichier">
              {visuel.importer}
              <input
                type="file"
                accept="image/png,image/jpeg,image/webp"
                class="fichier-cache"
                data-testid={`import-${visuel.nom}`}
                onChange={(e) => void importer(visuel, e.currentTarget)}
              />
            </label>
            <label class="case-visuel">
              <input
                type="checkbox"
                data-testid={`case-${visuel.nom}`}
                checked={structure[visuel.drapeau]}
                onChange={(e) => void basculer(visuel, e.currentTarget.checked)}
              />
              {visuel.case}
            </label>
            <span class={visuel.classeApercu}>
              {structure[visuel.image] && (
                <img
                  src={structure[visuel.image]}
                  alt={visuel.alternative}
                  data-testid={`apercu-${visuel.nom}`}
                />
              )}
            </span>
          </li>
        ))}
      </ul>
      <div class="actions-parametres">
        <button
          type="button"
          class="tandik-btn"
          onClick={() =>
            void enregistrer(
              { ...structure, apposerSignature: false, apposerCachet: false },
              'Signature à la main : vos documents laissent un espace libre pour signer et tamponner.',
            )
          }
        >
          Signer à la main
        </button>
      </div>
    </CarteParametres>
  );
}
