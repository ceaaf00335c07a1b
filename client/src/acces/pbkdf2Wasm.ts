/**
 * PBKDF2-HMAC-SHA-256 compilé en WebAssembly (wasm/pbkdf2.c), pour les pages sans
 * crypto.subtle : un téléphone ouvre le client en HTTP sur le réseau local, hors contexte
 * sécurisé. Le module n'est téléchargé qu'au premier besoin.
 */

interface CalculPbkdf2 {
  memory: WebAssembly.Memory;
  pbkdf2_zone(): number;
  pbkdf2_debut(cle: number, longueurCle: number, sel: number, longueurSel: number): void;
  pbkdf2_tours(nombre: number): void;
  pbkdf2_fin(): number;
}

/**
 * Durée visée d'une tranche entre deux retours à l'écran. La taille des tranches suit la vitesse
 * mesurée : le navigateur exécute d'abord le module par un compilateur rapide mais lent à
 * l'usage, puis passe au code optimisé à l'appel suivant ; une grosse première tranche
 * resterait sur le code lent et figerait l'écran.
 */
const DUREE_TRANCHE_MS = 25;
const PREMIERE_TRANCHE = 500;
const CROISSANCE_MAX = 4;

const TAILLE_PAGE_WASM = 65_536;
const LONGUEUR_EMPREINTE = 32;

let moduleCompile: Promise<WebAssembly.Module> | undefined;

function compilerModule(): Promise<WebAssembly.Module> {
  moduleCompile ??= (async () => {
    const reponse = await fetch(new URL('../../wasm/pbkdf2.wasm', import.meta.url));
    if (!reponse.ok) throw new Error(`réponse ${reponse.status}`);
    return WebAssembly.compile(await reponse.arrayBuffer());
  })().catch((erreur: unknown) => {
    // Un réseau coupé un instant ne doit pas condamner les essais suivants.
    moduleCompile = undefined;
    throw new Error(
      `Calcul sécurisé indisponible : le module de calcul n'a pas pu être chargé (${String(
        erreur instanceof Error ? erreur.message : erreur,
      )}).`,
    );
  });
  return moduleCompile;
}

/** Rend la main à la boucle d'événements sans le délai minimal des minuteries imbriquées. */
function rendreLaMain(): Promise<void> {
  return new Promise((resolve) => {
    const canal = new MessageChannel();
    canal.port1.onmessage = () => {
      canal.port1.close();
      resolve();
    };
    canal.port2.postMessage(null);
  });
}

/**
 * Une instance par calcul : deux dérivations lancées ensemble (PIN et mot de passe) ne
 * partagent pas l'état du module pendant qu'elles rendent la main tour à tour.
 */
export async function deriverPbkdf2Wasm(
  secret: Uint8Array,
  sel: Uint8Array,
  iterations: number,
  surProgression?: (fraction: number) => void,
): Promise<Uint8Array> {
  if (!Number.isSafeInteger(iterations) || iterations < 1) {
    throw new RangeError("Le nombre d'itérations doit être un entier positif.");
  }
  const instance = await WebAssembly.instantiate(await compilerModule());
  const calcul = instance.exports as unknown as CalculPbkdf2;
  const zone = calcul.pbkdf2_zone();
  const manque = zone + secret.length + sel.length - calcul.memory.buffer.byteLength;
  if (manque > 0) calcul.memory.grow(Math.ceil(manque / TAILLE_PAGE_WASM));
  const memoire = new Uint8Array(calcul.memory.buffer);
  memoire.set(secret, zone);
  memoire.set(sel, zone + secret.length);
  calcul.pbkdf2_debut(zone, secret.length, zone + secret.length, sel.length);
  memoire.fill(0, zone, zone + secret.length);
  let faits = 1;
  let tranche = PREMIERE_TRANCHE;
  while (faits < iterations) {
    const nombre = Math.min(tranche, iterations - faits);
    const debut = performance.now();
    calcul.pbkdf2_tours(nombre);
    const duree = performance.now() - debut;
    faits += nombre;
    tranche = Math.max(
      PREMIERE_TRANCHE,
      Math.min(
        CROISSANCE_MAX * nombre,
        Math.round((nombre * DUREE_TRANCHE_MS) / Math.max(duree, 1)),
      ),
    );
    if (faits < iterations) {
      surProgression?.(faits / iterations);
      await rendreLaMain();
    }
  }
  const resultat = calcul.pbkdf2_fin();
  return new Uint8Array(calcul.memory.buffer.slice(resultat, resultat + LONGUEUR_EMPREINTE));
}
