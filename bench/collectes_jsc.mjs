// Tas JavaScript d'une page WebKitGTK après une collecte complète. Une page ne peut pas demander
// de collecte ni lire son tas ; le moteur lancé avec JSC_logGC=1 en rend compte sur sa sortie
// d'erreurs : « START M …kb => FullCollection » puis, sur le même tas, « … => 44450kb, p=… END ».
import { readFileSync } from 'node:fs';

/** À ajouter à l'environnement du moteur pour qu'il rende compte de ses collectes. */
export const ENVIRONNEMENT_COLLECTES = { JSC_logGC: '1' };

// Tableaux gardés le temps de passer dans la vieille génération, puis lâchés : jamais plus de
// dix à la fois (8 Mo au plus, compris dans la taille lue), jusqu'à une collecte complète.
const SCRIPT_DECHETS = `
    const gardes = [];
    for (let i = 0; i < 200; i++) {
      gardes.push(new Array(100000).fill(i));
      if (gardes.length > 10) gardes.shift();
      await new Promise((ok) => setTimeout(ok, 0));
    }
    rendre(gardes.length);`;

/**
 * Par tas, le nombre de collectes commencées et les tailles vivantes (Ko) après chaque collecte
 * complète, dans l'ordre.
 */
function collectes(texte) {
  const enCours = new Map();
  const parTas = new Map();
  for (const ligne of texte.split('\n')) {
    const tas = /^\[GC<(\w+)>/.exec(ligne)?.[1];
    if (!tas) continue;
    if (!parTas.has(tas)) parTas.set(tas, { commencees: 0, completes: [] });
    const suivi = parTas.get(tas);
    const debut = /START M \d+kb => (\w+)/.exec(ligne);
    if (debut) {
      enCours.set(tas, debut[1]);
      suivi.commencees += 1;
    }
    const fin = /=> (\d+)kb, p=.* END\]/.exec(ligne);
    if (fin && enCours.get(tas) === 'FullCollection') suivi.completes.push(Number(fin[1]));
  }
  return parTas;
}

/**
 * Mo du tas de la page à la première collecte complète provoquée par des déchets. Le tas de la
 * page est celui qui collecte le plus pendant qu'elle les jette (un travailleur a le sien).
 * `executerDansPage(corps)` y lance un corps de script (voir scripts_page.mjs) ; `fichierErreurs`
 * reçoit la sortie d'erreurs du moteur.
 */
export async function tasApresCollecteComplete(executerDansPage, fichierErreurs) {
  const avant = collectes(readFileSync(fichierErreurs, 'utf8'));
  const deja = (tas) => avant.get(tas) ?? { commencees: 0, completes: [] };
  for (let essai = 0; essai < 20; essai++) {
    await executerDansPage(SCRIPT_DECHETS);
    const [page] = [...collectes(readFileSync(fichierErreurs, 'utf8'))]
      .map(([tas, suivi]) => ({
        commencees: suivi.commencees - deja(tas).commencees,
        completes: suivi.completes.slice(deja(tas).completes.length),
      }))
      .sort((a, b) => b.commencees - a.commencees);
    if (page?.completes.length > 0) return page.completes[0] / 1024;
  }
  throw new Error('Aucune collecte complète dans le compte rendu du moteur');
}
