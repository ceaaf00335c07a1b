import { render } from 'preact';
import './style.css';
import { stockageLocal, stockageSession } from './commun/stockageNavigateur';
import { choisirSourceDonnees } from './choixSource';
import { hotePresent } from './hote/pontHote';
import { Application } from './interface/Application';
import { ClientSecondaire } from './telephone/clientSecondaire';
import { detecterModeSecondaire, SELECTEUR_MARQUEUR_WIFI } from './telephone/detectionSecondaire';
import { libelleAppareil } from './telephone/libelleAppareil';

// L'appareil est reconnu d'abord ; la source des données est choisie ici, une fois, puis
// transmise à tous les écrans.
async function demarrer(racine: HTMLElement): Promise<void> {
  const recuperer = window.fetch.bind(window);
  const detection = await detecterModeSecondaire({
    adresse: new URL(window.location.href),
    marqueur: document.querySelector(SELECTEUR_MARQUEUR_WIFI) !== null,
    hotePresent: hotePresent(),
    recuperer,
  });
  if (detection.appareil === 'principal') {
    render(<Application donnees={choisirSourceDonnees(detection)} />, racine);
    return;
  }
  const session = stockageSession();
  const client = new ClientSecondaire(detection.info, {
    recuperer,
    session,
    local: stockageLocal(),
  });
  const connexion = { recuperer, session, appareil: libelleAppareil(navigator.userAgent) };
  render(
    <Application
      donnees={choisirSourceDonnees({ appareil: 'secondaire', client })}
      secondaire={{ client, connexion }}
    />,
    racine,
  );
}

const racine = document.getElementById('root');
if (racine) void demarrer(racine);
