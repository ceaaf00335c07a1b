import { describe, expect, it } from 'vitest';
import { preferencesAlignementParDefaut, alignerCellule } from '../../src/documents/alignement';
import { decrireListe } from '../../src/documents/decrireListe';
import { construireHtmlImpression } from '../../src/documents/htmlImpression';
import { structureParDefaut } from '../../src/noyau/structure';
import { exemplesDe, moduleParId } from '../espace/fichesDeTest';

const piege = '<img src=x onerror="alert(1)">';

describe('page d’impression HTML', () => {
  const structure = {
    ...structureParDefaut(),
    nomOrganisme: `A & B ${piege}`,
    mentionsDroite: `Ligne "1"\n${piege}`,
    signataireNom: piege,
    villeSignature: '',
    afficherLogo: true,
    logoDataUrl: 'javascript:alert(1)',
  };
  const fiches = exemplesDe('module4').map((f, i) => (i === 0 ? { ...f, nom_complet: piege } : f));
  const p = alignerCellule(preferencesAlignementParDefaut(), fiches[1].id, 'matricule_rh', {
    h: 'right',
    v: 'bottom',
    pad: 'confort',
  });
  const d = decrireListe(moduleParId('module4'), fiches, piege, 'landscape', p, 'FCFA', structure);
  const html = construireHtmlImpression(d);

  it('chaque texte est échappé ; aucune balise ni adresse venue des données', () => {
    expect(html).not.toContain('<img src=x');
    expect(html).not.toContain('javascript:');
    expect(html).toContain('A &amp; B &lt;img src=x onerror=&quot;alert(1)&quot;&gt;');
    expect(html).toContain('Ligne &quot;1&quot;');
    expect(html.match(/&lt;img src=x/g)?.length).toBeGreaterThanOrEqual(5);
  });

  it('règles A4 de l’orientation, alignement de chaque cellule, numéro de page en marge', () => {
    expect(html).toContain('@page{size:A4 landscape;margin:10mm;');
    expect(html).toContain('<html lang="fr">');
    expect(html).toContain('text-align:right;vertical-align:bottom;padding:14px 16px');
    expect(html).toContain('thead{display:table-header-group}');
    expect(html).toContain('<tr class="tot">');
    expect(html).toContain('Fait à ________, le ');
    expect(html).toContain('<span>A4 Paysage</span>');
    expect(html).toContain('@bottom-right{content:"Page " counter(page) " / " counter(pages)');
    expect(html).not.toContain('Page 1 / 1');
  });

  it('portrait sans signature ni tableau', () => {
    const vide = construireHtmlImpression({
      ...d,
      orientation: 'portrait',
      entetes: [],
      signable: false,
    });
    expect(vide).toContain('@page{size:A4 portrait;margin:12mm;');
    expect(vide).not.toContain('<table');
    expect(vide).not.toContain('Fait à');
  });
});
