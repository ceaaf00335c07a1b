import { afterEach, describe, expect, it } from 'vitest';
import { base64VersOctets, octetsVersBase64, texteVersBase64 } from '../../src/documents/base64';
import { nomDossierApp } from '../../src/documents/dossierApplication';
import { enregistrerFichier, partagerFichier } from '../../src/documents/enregistrementFichier';
import {
  nombrePages,
  pourcentageZoom,
  zoomAjuste,
  zoomMoins,
  zoomPlus,
} from '../../src/documents/pagesApercu';
import {
  lienWhatsApp,
  NUMERO_WHATSAPP_EDITEUR,
  ouvrirWhatsApp,
} from '../../src/documents/whatsapp';

type Appel = { nom: string; args: Record<string, unknown> };
const globalAvecFenetre = globalThis as unknown as { window?: unknown };

function installerHote(reponse: (appel: Appel) => string) {
  const appels: Appel[] = [];
  globalAvecFenetre.window = {
    tandikHote: {
      appeler: async (nom: string, args: Record<string, unknown>) => {
        appels.push({ nom, args });
        return reponse({ nom, args });
      },
    },
  };
  return appels;
}

afterEach(() => {
  delete globalAvecFenetre.window;
});

describe('Base64', () => {
  it('au-delà d’une tranche, identique au codage de référence', () => {
    const octets = Uint8Array.from({ length: 100_003 }, (_, i) => (i * 7919) % 256);
    const b64 = octetsVersBase64(octets);
    expect(b64).toBe(Buffer.from(octets).toString('base64'));
    expect(base64VersOctets(b64)).toEqual(octets);
    expect(texteVersBase64('Éloïse ; « ok »')).toBe(
      Buffer.from('Éloïse ; « ok »').toString('base64'),
    );
  });
});

describe('dossier de l’application', () => {
  it.each([
    ['TANDIK Rodarev OD Aze', 'TANDIK Rodarev OD Aze'],
    ['  Société Générale ', 'Societe Generale'],
    ['«»!?/\\', 'TANDIK'],
    ['../../etc', 'etc'],
  ])('%j → %j', (nom, attendu) => {
    expect(nomDossierApp(nom)).toBe(attendu);
  });
});

describe('enregistrement par l’hôte', () => {
  it('succès : chemin rendu par la commande, arguments nommés', async () => {
    const appels = installerHote(() => '/home/u/Documents/TANDIK Rodarev OD Aze/a.pdf');
    const r = await enregistrerFichier('a.pdf', 'application/pdf', 'QUJD', true);
    expect(r).toEqual({
      ok: true,
      chemin: '/home/u/Documents/TANDIK Rodarev OD Aze/a.pdf',
      message: 'Fichier enregistré dans : /home/u/Documents/TANDIK Rodarev OD Aze/a.pdf',
    });
    expect(appels).toEqual([
      {
        nom: 'enregistrer_fichier_local',
        args: {
          dossierApp: 'TANDIK Rodarev OD Aze',
          nomFichier: 'a.pdf',
          contenuBase64: 'QUJD',
          ouvrirApres: true,
        },
      },
    ]);
  });

  it('refus de l’hôte : message Windows, pas de téléchargement de secours', async () => {
    installerHote(() => {
      throw new Error('Écriture impossible : disque plein');
    });
    expect(await enregistrerFichier('a.csv', 'text/csv', 'QQ==', false)).toEqual({
      ok: false,
      message: "Échec d'enregistrement Windows : Écriture impossible : disque plein",
    });
    expect((await partagerFichier('a.csv', 'text/csv', 'QQ==', 't')).message).toMatch(/^Échec/);
  });

  it('partage : enregistré sans ouverture, chemin annoncé', async () => {
    const appels = installerHote(() => '/d/a.pdf');
    expect(await partagerFichier('a.pdf', 'application/pdf', 'QQ==', 'titre')).toEqual({
      ok: true,
      message: 'Fichier prêt à partager : /d/a.pdf',
    });
    expect(appels[0].args.ouvrirApres).toBe(false);
  });
});

describe('WhatsApp', () => {
  it.each([
    ['+242 06 123 45 67', 'https://wa.me/242061234567?text=Bonjour%20%26%20%C3%A0%20bient%C3%B4t'],
    ['', `https://wa.me/${NUMERO_WHATSAPP_EDITEUR}?text=Bonjour%20%26%20%C3%A0%20bient%C3%B4t`],
  ])('numéro %j', (numero, url) => {
    expect(lienWhatsApp('Bonjour & à bientôt', numero)).toBe(url);
  });

  it('ouvert par la commande de l’hôte', async () => {
    const appels = installerHote(() => '');
    const r = await ouvrirWhatsApp('Salut', '242 01');
    expect(appels).toEqual([
      { nom: 'ouvrir_url_externe', args: { url: 'https://wa.me/24201?text=Salut' } },
    ]);
    expect(r.message).toBe(
      "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.",
    );
  });
});

describe('aperçu : pages et zoom', () => {
  it.each([
    [0, 'portrait', 1],
    [16, 'portrait', 1],
    [17, 'portrait', 2],
    [10, 'landscape', 1],
    [1000, 'landscape', 100],
  ] as const)('%i lignes en %s → %i page(s)', (n, o, pages) => {
    expect(nombrePages(n, o)).toBe(pages);
  });

  it('pas de zoom bornés à 20 % et 200 %', () => {
    expect(zoomPlus(1.95)).toBe(2);
    expect(zoomMoins(0.25)).toBe(0.2);
    expect(zoomPlus(1)).toBe(1.12);
    expect(pourcentageZoom(1.125)).toBe('113 %');
  });

  it('ajustement : largeur, page entière, manuel, écart infime ignoré', () => {
    const feuille = { largeur: 794, hauteurContenu: 1123 };
    expect(zoomAjuste('width', 1, { largeur: 417, hauteur: 600 }, feuille)).toBe(0.5);
    expect(zoomAjuste('width', 0.3, { largeur: 2000, hauteur: 600 }, feuille)).toBe(1);
    expect(zoomAjuste('page', 1, { largeur: 2000, hauteur: 581.5 }, feuille)).toBe(0.5);
    expect(zoomAjuste('page', 1, { largeur: 100, hauteur: 100 }, feuille)).toBe(0.2137);
    expect(zoomAjuste('manual', 1, { largeur: 100, hauteur: 100 }, feuille)).toBeNull();
    expect(zoomAjuste('width', 0.502, { largeur: 417, hauteur: 600 }, feuille)).toBeNull();
  });
});
