/** Paramètres : identité et visuels des documents, orientation, affichage, sauvegarde et exemples. */
import { useCallback, useEffect, useState } from 'preact/hooks';
import { useCoquille } from '../coquille/contexteCoquille';
import { ModaleSauvegarde } from '../sauvegarde/ModaleSauvegarde';
import { CarteAffichage } from './CarteAffichage';
import { CarteEcheances } from './CarteEcheances';
import { CarteConges } from './CarteConges';
import { CarteIdentite } from './CarteIdentite';
import { CarteOrientation } from './CarteOrientation';
import { CarteVisuels } from './CarteVisuels';
import { useEnregistrementStructure } from './useEnregistrementStructure';
import './parametres.css';

const RUBRIQUES = [
  { ancre: 'rubrique-identite', libelle: 'Identité' },
  { ancre: 'rubrique-visuels', libelle: 'Visuels A4' },
  { ancre: 'rubrique-orientation', libelle: 'Orientation' },
  { ancre: 'rubrique-affichage', libelle: 'Affichage' },
];

export function EcranParametres() {
  const { gabarit, demandeSauvegarde, demanderSauvegarde } = useCoquille();
  const [message, setMessage] = useState('');
  const signaler = useCallback((texte: string) => setMessage(texte), []);
  const enregistrer = useEnregistrementStructure(signaler);

  // Une boîte de sauvegarde ne survit pas à l'écran qui l'a ouverte.
  useEffect(() => () => demanderSauvegarde(null), [demanderSauvegarde]);

  return (
    <section class="ecran ecran-parametres" data-testid="ecran-parametres" aria-label="Paramètres">
      {gabarit === 'telephone' && (
        <nav class="onglets-parametres" aria-label="Rubriques des paramètres">
          {RUBRIQUES.map((r) => (
            <a
              key={r.ancre}
              href={`#${r.ancre}`}
              class="tandik-btn petit"
              onClick={(e) => {
                // Défilement sans toucher à l'adresse : l'historique reste celui de l'application.
                e.preventDefault();
                document.getElementById(r.ancre)?.scrollIntoView({ block: 'start' });
              }}
            >
              {r.libelle}
            </a>
          ))}
        </nav>
      )}
      <div class="message-info" role="status" data-testid="message-parametres" hidden={!message}>
        {message && (
          <>
            <span>{message}</span>
            <button type="button" class="tandik-btn discret petit" onClick={() => setMessage('')}>
              Fermer
            </button>
          </>
        )}
      </div>
      <CarteIdentite enregistrer={enregistrer} />
      <CarteVisuels enregistrer={enregistrer} signaler={signaler} />
      <CarteOrientation signaler={signaler} />
      <CarteAffichage signaler={signaler} />
      <CarteEcheances enregistrer={enregistrer} />
      <CarteConges enregistrer={enregistrer} signaler={signaler} />
      {demandeSauvegarde && <ModaleSauvegarde demande={demandeSauvegarde} signaler={signaler} />}
    </section>
  );
}
