import { render } from 'preact';
import './style.css';
import { appareilDeLaPage, choisirSourceDonnees } from './donnees/choixSource';
import { Application } from './interface/Application';

// La source des données est choisie ici, une fois, puis transmise à tous les écrans.
const donnees = choisirSourceDonnees(appareilDeLaPage(document));
const racine = document.getElementById('root');
if (racine) render(<Application donnees={donnees} />, racine);
