// Tas JavaScript d'une page WebKitGTK après une collecte complète. Une page ne peut pas demander
// de collecte ni lire son tas ; le moteur lancé avec JSC_logGC=1 en rend compte sur sa sortie
// d'erreurs : « START M …kb => FullCollection » puis, sur le même tas, « … => 44450kb, p=… END ».
import { readFileSync } from 'node:fs';

/** À ajouter à l'environnement du moteur pour qu'il rende compte de ses collectes. */
export const ENVIRONNEMENT_COLLECTES = { JSC_logGC: '1' };

// Tableaux gardés le temps de passer dans la vieille génération, puis lâchés : jamais plus de
// dix à la fois (8 Mo au plus, compris dans la taille lue), jusqu'à une collecte complète.
export const SCRIPT_DECHETS = `
    const gardes = [];
    for (let i = 0; i < 200; i++) {
      gardes.push(new Array(100000).fill(i));
      if (gardes.length > 10) gardes.shift();
      await new Promise((ok) => setTimeout(ok, 0));
    }
    rendre(gardes.length);`;

/** Par tas, les tailles vivantes (Ko) après chaque collecte complète, dans l'ordre. */
function collectesCompletes(texte) {
  const enCours = new Map();
  const parTas = new Map();
  for (const ligne of texte.split('\n')) {
    const tas = /^\[GC<(\w+)>/.exec(ligne)?.[1];
    if (!tas) continue;
    const debut = /START M \d+kb => (\w+)/.exec(ligne);
    if (debut) enCours.set(tas, debut[1]);
    const fin = /=> (\d+)kb, p=.* END\]/.exec(ligne);
    if (fin && enCours.get(tas) === 'FullCollection') {
      parTas.set(tas, [...(parTas.get(tas) ?? []), Number(fin[1])]);
    }
  }
  return parTas;
}

/**
 * Mo du tas de la page à la première collecte complète provoquée par des déchets. Le tas le plus
 * grand est celui de la page (un travailleur a le sien). `jeterDechets()` lance SCRIPT_DECHETS
 * dans la page ; `fichierErreurs` reçoit la sortie d'erreurs du moteur.
 */
export async function tasApresCollecteComplete(jeterDechets, fichierErreurs) {
  const avant = collectesCompletes(readFileSync(fichierErreurs, 'utf8'));
  for (let essai = 0; essai < 20; essai++) {
    await jeterDechets();
    const nouvelles = [...collectesCompletes(readFileSync(fichierErreurs, 'utf8'))]
      .map(([tas, tailles]) => tailles.slice(avant.get(tas)?.length ?? 0))
      .filter((tailles) => tailles.length > 0)
      .map((tailles) => tailles[0]);
    if (nouvelles.length > 0) return Math.max(...nouvelles) / 1024;
  }
  throw new Error('Aucune collecte complète dans le compte rendu du moteur');
}
