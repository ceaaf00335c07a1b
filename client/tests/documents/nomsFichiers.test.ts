import { describe, expect, it } from 'vitest';
import {
  nomCsvListe,
  nomPdfFiche,
  nomPdfListe,
  nomPdfVierge,
  partieSure,
} from '../../src/documents/nomsFichiers';
import { exemplesDe, moduleParId } from '../espace/fichesDeTest';

const SUR = /^[A-Za-z0-9-]+\.(pdf|csv)$/;
const jour = new Date(2026, 11, 14, 9, 30);

describe('noms des fichiers produits', () => {
  it.each([
    ['module4', 0, 'Bulletin-BUL-DAD-301.pdf'],
    ['module1', 0, 'Dossier-DAD-2026-001.pdf'],
    ['module3', 0, 'Conge-CNG-DAD-201.pdf'],
  ])('fiche de %s n°%i : %s', (module, rang, attendu) => {
    expect(nomPdfFiche(moduleParId(module), exemplesDe(module)[rang])).toBe(attendu);
  });

  it.each([
    ['état de la paie', nomPdfListe(moduleParId('module4'), jour), 'Paie-liste-2026-12-14.pdf'],
    ['état du suivi', nomPdfListe(moduleParId('module5'), jour), 'Suivi-RH-liste-2026-12-14.pdf'],
    ['CSV des congés', nomCsvListe(moduleParId('module3'), jour), 'Conges-liste-2026-12-14.csv'],
    ['fiche vierge', nomPdfVierge(moduleParId('module1')), 'Salaries-fiche-vierge.pdf'],
  ])('%s : %s', (_, nom, attendu) => {
    expect(nom).toBe(attendu);
  });

  it.each([
    ['../../etc/passwd', 'etc-passwd'],
    ['C:\\Windows\\x', 'C-Windows-x'],
    ['Réf. « été » n°7', 'Ref-ete-n-7'],
    ['  ', ''],
  ])('%j ne garde que des caractères sûrs : %j', (texte, attendu) => {
    expect(partieSure(texte)).toBe(attendu);
  });

  it('une référence vide ou hostile ne laisse ni barre ni point dans le nom', () => {
    const module4 = moduleParId('module4');
    const [exemple] = exemplesDe('module4');
    const hostile = nomPdfFiche(module4, { ...exemple, numero_bulletin: '../../x' });
    expect(hostile).toBe('Bulletin-x.pdf');
    expect(nomPdfFiche(module4, { ...exemple, numero_bulletin: '' })).toMatch(SUR);
    expect(nomPdfFiche(module4, { ...exemple, numero_bulletin: '' })).toBe('Bulletin-ex-modul.pdf');
  });
});
