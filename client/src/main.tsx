import { render } from 'preact';
import './style.css';
import { Application } from './interface/Application';

const racine = document.getElementById('root');
if (racine) render(<Application />, racine);
