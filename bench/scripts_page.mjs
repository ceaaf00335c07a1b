// Scripts de page des bancs, passés par leur texte à WebDriver (vraie fenêtre) comme à Chromium.
// Chacun finit par « rendre(valeur) » : le rappel de WebDriver, ou la promesse de Chromium.

/** Attente d'un état lu dans la page, revue à chaque changement du DOM : jamais une durée fixe. */
export const ATTENTE = `
const element = (id) => document.querySelector('[data-testid="' + id + '"]');
// Condition revue à chaque changement du DOM (et au moins toutes les 50 ms) : l'instant rendu est
// celui où l'état paraît, sans dépendre de la cadence des minuteries du moteur.
const attendre = (condition) =>
  new Promise((ok, ko) => {
    if (condition()) return ok(performance.now());
    const limite = setTimeout(() => {
      arreter();
      ko(new Error('État jamais atteint'));
    }, 600000);
    const revoir = () => {
      if (!condition()) return;
      arreter();
      ok(performance.now());
    };
    const observateur = new MutationObserver(revoir);
    const minuterie = setInterval(revoir, 50);
    const arreter = () => {
      observateur.disconnect();
      clearInterval(minuterie);
      clearTimeout(limite);
    };
    observateur.observe(document, { childList: true, subtree: true, characterData: true, attributes: true });
  });`;

/** Premier démarrage : Propriétaire « bench » créé avec le PIN args[0], accueil affiché. */
export const CREER_PROPRIETAIRE = `
    await attendre(() => element('champ-pin'));
    const saisir = (id, valeur) => {
      const champ = element(id);
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, valeur);
      champ.dispatchEvent(new Event('input', { bubbles: true }));
    };
    saisir('champ-identifiant', 'bench');
    saisir('champ-pin', args[0]);
    // La saisie doit être rendue avant le clic, qui lit l'état du dernier rendu.
    await attendre(() => element('champ-pin').value === args[0]);
    await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
    element('bouton-creer-proprietaire').click();
    await attendre(() => element('accueil'));
    rendre(true);`;

/** Corps de script rendu exécutable : arguments lus, erreur rendue plutôt que perdue. */
export const scriptPage = (outils, corps) =>
  `const args = [...arguments].slice(0, -1); const rendre = arguments[arguments.length - 1];
   ${outils}
   (async () => { ${corps} })().catch((e) => rendre({ erreur: String(e) }));`;

export function verifier(nom, valeur) {
  if (valeur && typeof valeur === 'object' && 'erreur' in valeur)
    throw new Error(`${nom} : ${valeur.erreur}`);
  return valeur;
}

/** Rechargement de la page, puis accueil posé (scripts « recharger » et « accueil » du banc). */
export const RECHARGER = `window.benchAvantRelance = true; location.reload(); rendre(true);`;
export const ACCUEIL = `await attendre(() => !window.benchAvantRelance && element('nav-module4')); rendre(true);`;

/** Un script lancé juste avant le rechargement meurt avec la page : on relance l'attente. */
export async function rechargerPuisAccueil(moteur) {
  await moteur.executer('recharger').catch(() => undefined);
  for (let essai = 0; ; essai++) {
    try {
      return await moteur.executer('accueil');
    } catch (erreur) {
      if (essai === 20) throw erreur;
    }
  }
}

export const mediane = (valeurs) =>
  [...valeurs].sort((a, b) => a - b)[Math.floor(valeurs.length / 2)];
