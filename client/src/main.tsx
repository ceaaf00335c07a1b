import { render } from 'preact';
import './style.css';
import { appareilDeLaPage, choisirSourceDonnees } from './donnees/choixSource';
import { Application } from './interface/Application';

// La source des données est choisie ici, une fois, puis transmise à tous les écrans.
const appareil = appareilDeLaPage(document);
const donnees = choisirSourceDonnees(appareil);
const racine = document.getElementById('root');
if (racine) render(<Application donnees={donnees} principal={appareil === 'principal'} />, racine);
