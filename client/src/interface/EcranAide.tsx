/** Aide hors ligne : prise en main, puis une page par module tirée du catalogue. */
import { useState } from 'preact/hooks';
import { catalogueModules } from '../noyau/catalogueModules';
import type { DefinitionModule } from '../noyau/definitions';
import { infosApplication } from '../noyau/infosApplication';
import { useCoquille } from '../coquille/contexteCoquille';
import { editeur } from '../commun/editeur';
import { Icone } from '../commun/Icone';

const ONGLET_DEMARRAGE = 'demarrage';

/** Champs obligatoires cités à l'étape 2 ; à défaut, les quatre premiers champs. */
export function champsCites(module: DefinitionModule): string {
  const obligatoires = module.champs.filter((c) => c.obligatoire);
  const cites = obligatoires.length > 0 ? obligatoires : module.champs.slice(0, 4);
  return cites.map((c) => c.libelle).join(', ');
}

function PriseEnMain() {
  return (
    <div class="aide-cartes">
      <article class="tandik-card aide-carte">
        <h3>1. Travail 100 % hors ligne et données locales</h3>
        <p>
          Toutes vos données sont enregistrées directement sur votre appareil. Aucune connexion
          Internet n'est requise pour saisir, rechercher, filtrer, imprimer ou exporter vos
          documents PDF et CSV.
        </p>
      </article>
      <article class="tandik-card aide-carte">
        <h3>2. Sauvegardes chiffrées et sécurité</h3>
        <p>
          Dans <strong>Paramètres</strong>, exportez régulièrement une sauvegarde chiffrée
          AES-256-GCM protégée par votre phrase secrète. Verrouillez votre session en un clic avec
          le bouton cadenas dans la barre supérieure.
        </p>
      </article>
    </div>
  );
}

function PageModule({ module, ouvrir }: { module: DefinitionModule; ouvrir: () => void }) {
  const document = module.documents[0]?.nom ?? 'Document A4';
  return (
    <article class="tandik-card aide-carte" data-testid={`aide-${module.id}`}>
      <h3>Module : {module.nom}</h3>
      <p>
        Objet géré : <strong>{module.objetCentral}</strong> · Document associé :{' '}
        <strong>{document}</strong>.
      </p>
      <ol class="aide-etapes">
        <li>
          Sélectionnez le bouton carré <strong>« + »</strong> en haut à droite de la liste pour
          ouvrir le formulaire de création.
        </li>
        <li>
          Renseignez les champs obligatoires : <strong>{champsCites(module)}</strong>.
        </li>
        <li>
          Cliquez sur <strong>Ouvrir</strong> sur n'importe quelle ligne pour consulter la fiche
          complète, modifier, partager sur WhatsApp, afficher l'<strong>Aperçu A4</strong>,{' '}
          <strong>Imprimer</strong> ou <strong>Exporter en PDF</strong>.
        </li>
        <li>
          Utilisez <strong>Fiche vierge</strong> pour imprimer un relevé papier à remplir sur le
          terrain puis reporter sans doublon, ou <strong>CSV</strong> pour exporter / importer vos
          tableaux.
        </li>
      </ol>
      <div>
        <button type="button" class="tandik-btn primaire" onClick={ouvrir}>
          <Icone nom={module.icone} />
          Ouvrir {module.nom}
        </button>
      </div>
    </article>
  );
}

export function EcranAide() {
  const { navigation } = useCoquille();
  const [onglet, setOnglet] = useState<string>(ONGLET_DEMARRAGE);
  const module = catalogueModules.find((m) => m.id === onglet);

  return (
    <section class="ecran tandik-card" data-testid="ecran-aide" aria-labelledby="titre-aide">
      <div class="ecran-entete">
        <div>
          <h2 id="titre-aide" class="ecran-titre">
            Aide interactive hors ligne — {infosApplication.nom}
          </h2>
          <p class="texte-secondaire">
            Guide pas-à-pas disponible sans Internet · Assistance WhatsApp :{' '}
            <strong>{editeur.whatsappSupport}</strong>
          </p>
        </div>
        {navigation.peutOuvrir('formation') && (
          <button
            type="button"
            class="tandik-btn primaire"
            onClick={() => navigation.allerEcran('formation')}
          >
            <Icone nom="formation" />
            Ouvrir la Formation
          </button>
        )}
      </div>
      <div class="onglets" role="group" aria-label="Rubriques de l'aide">
        <button
          type="button"
          class={`tandik-btn${onglet === ONGLET_DEMARRAGE ? ' primaire' : ''}`}
          aria-pressed={onglet === ONGLET_DEMARRAGE}
          onClick={() => setOnglet(ONGLET_DEMARRAGE)}
        >
          Prise en main
        </button>
        {catalogueModules.map((m) => (
          <button
            key={m.id}
            type="button"
            class={`tandik-btn${onglet === m.id ? ' primaire' : ''}`}
            aria-pressed={onglet === m.id}
            data-testid={`onglet-aide-${m.id}`}
            onClick={() => setOnglet(m.id)}
          >
            <Icone nom={m.icone} />
            {m.nomCourt || m.nom}
          </button>
        ))}
      </div>
      {module ? (
        <PageModule module={module} ouvrir={() => navigation.ouvrirModule(module.id)} />
      ) : (
        <PriseEnMain />
      )}
    </section>
  );
}
