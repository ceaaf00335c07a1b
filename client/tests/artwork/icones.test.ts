import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const dossierIcones = fileURLToPath(new URL('../../public/icones', import.meta.url));

const nomsAttendus = [
  'accueil',
  'aide',
  'ajouter',
  'alerte',
  'annuler',
  'apercu',
  'archive',
  'balance',
  'banque',
  'billet',
  'bouton-plus',
  'cadenas',
  'calendrier',
  'camion',
  'carte',
  'categorie',
  'certificat',
  'check',
  'chevron-bas',
  'chevron-droite',
  'chevron-gauche',
  'cle',
  'client',
  'cloche',
  'code-qr',
  'colis',
  'compte',
  'copier',
  'corbeille',
  'crayon',
  'dashboard',
  'deconnexion',
  'diplome',
  'document',
  'dossier',
  'entrepot',
  'equipe',
  'exporter',
  'facture',
  'fermer',
  'filtre',
  'formation',
  'horloge',
  'importer',
  'imprimer',
  'info',
  'inventaire',
  'journal',
  'liste',
  'menu',
  'mode-clair',
  'mode-sombre',
  'paiement',
  'parametres',
  'partage',
  'recherche',
];

// Attributs imposés à la racine : l'icône prend la couleur du texte qui l'entoure.
const racineAttendue: Record<string, string> = {
  xmlns: 'http://www.w3.org/2000/svg',
  width: '24',
  height: '24',
  viewBox: '0 0 24 24',
  fill: 'none',
  stroke: 'currentColor',
  'stroke-width': '2',
  'stroke-linecap': 'round',
  'stroke-linejoin': 'round',
};

const formesPermises = new Set([
  'path',
  'line',
  'circle',
  'ellipse',
  'rect',
  'polyline',
  'polygon',
]);

interface Balise {
  nom: string;
  attributs: Record<string, string>;
}

function lireBalises(source: string): Balise[] {
  return [...source.matchAll(/<([A-Za-z][\w:-]*)((?:\s+[\w:-]+="[^"]*")*)\s*\/?>/g)].map((m) => ({
    nom: m[1],
    attributs: Object.fromEntries(
      [...m[2].matchAll(/([\w:-]+)="([^"]*)"/g)].map((a) => [a[1], a[2]]),
    ),
  }));
}

function lireIcone(nom: string): string {
  return readFileSync(join(dossierIcones, `${nom}.svg`), 'utf8');
}

describe('icônes de l’interface', () => {
  it('le dossier contient exactement les icônes attendues', () => {
    const presents = readdirSync(dossierIcones).sort();
    expect(presents).toEqual(nomsAttendus.map((n) => `${n}.svg`).sort());
    expect(new Set(nomsAttendus).size).toBe(56);
  });

  it.each(nomsAttendus)('%s suit les règles de dessin', (nom) => {
    const source = lireIcone(nom).trim();
    expect(source.startsWith('<svg ')).toBe(true);
    expect(source.endsWith('</svg>')).toBe(true);
    // Toute balise ouvrante doit avoir été reconnue, sinon un élément échapperait aux contrôles.
    const balises = lireBalises(source);
    expect(balises.length).toBe((source.match(/<[A-Za-z]/g) ?? []).length);

    const [racine, ...formes] = balises;
    expect(racine.nom).toBe('svg');
    expect(racine.attributs).toEqual(racineAttendue);
    expect(formes.length).toBeGreaterThan(0);
    for (const forme of formes) {
      expect(formesPermises, `${nom} : <${forme.nom}>`).toContain(forme.nom);
      expect(forme.attributs.style, `${nom} : style en ligne`).toBeUndefined();
      expect([undefined, 'none'], `${nom} : remplissage`).toContain(forme.attributs.fill);
    }
  });
});
