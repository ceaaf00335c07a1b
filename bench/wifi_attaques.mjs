// Mesures du serveur Wi-Fi local sous attaque, sur la boucle locale seulement (127.0.0.2 pour
// l'attaquant, 127.0.0.3 pour l'appareil honnête) : fils du processus et durée de « info » avec
// 2 000 connexions muettes et 128 lecteurs lents ouverts ; pic de mémoire résidente sous 128 corps de 4 Mio à la
// fois, sans session puis complets avec une session de chaque rôle (et mémoire après) ; durée de
// « info » pour un nouveau venu quand 512 connexions muettes de 35 adresses remplissent la table ;
// débit de POST « /api/wifi/mutate » sur 16 connexions.
// Usage : node bench/wifi_attaques.mjs [build/src/wifi/pilote_wifi] [corps complets par rôle=128]
// (un pilote qui analyse chaque corps en entier prend des Go : moins de corps pour le mesurer).
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

process.env.PILOTE_WIFI = resolve(process.argv[2] ?? 'build/src/wifi/pilote_wifi');
const reseau = await import('../tests/wifi/reseau/outils.mjs');
const { Pilote, compte, requete, requeteBrute } = reseau;

const fiches = Array.from({ length: 25_000 }, (_, i) => ({ id: `f${i}`, note: 'x'.repeat(380) }));
const roles = ['gestionnaire', 'operateur', 'lecteur'];
const corpsParRole = Number(process.argv[3] ?? 128);

// Corps complets de 4 Mio à la fois par rôle, sur « mutate » : pic et mémoire après, en Mo.
async function memoireSousCorpsAuthentifies() {
  const pilote = new Pilote();
  try {
    const { port } = await pilote.demarrer({
      comptes: roles.map((role) => ({ ...compte, id: role, identifiant: role, role })),
    });
    const corps = reseau.corpsDeQuatreMio();
    const repos = reseau.memoireMo(pilote.processus.pid);
    for (const role of roles) {
      const connexion = await requete(port, 'POST', '/api/wifi/login', {
        corps: { identifiant: role, pin_hash_hex: 'p1' },
      });
      const jeton = connexion.json().token;
      await Promise.all(
        Array.from({ length: corpsParRole }, (_, i) =>
          requeteBrute(
            port,
            `POST /api/wifi/mutate HTTP/1.1\r\nContent-Type: application/json\r\n` +
              `Authorization: Bearer ${jeton}\r\nContent-Length: ${corps.length}\r\n\r\n${corps}`,
            { depuis: `127.0.${1 + (i % 8)}.2` },
          ).catch(() => null),
        ),
      );
    }
    await requete(port, 'GET', '/api/wifi/info');
    const pic = reseau.memoireMo(pilote.processus.pid, 'VmHWM');
    const apres = reseau.memoireMo(pilote.processus.pid);
    console.log(
      `${corpsParRole} corps complets de 4 Mio par rôle (${roles.join(', ')}) : pic ${pic.toFixed(0)} Mo, ` +
        `${apres.toFixed(0)} Mo après (${repos.toFixed(0)} Mo au repos)`,
    );
  } finally {
    await pilote.arreter();
  }
}

// Durée de « info » pour une nouvelle adresse quand la table des connexions est pleine de muettes.
async function nouveauVenuTablePleine() {
  const pilote = new Pilote();
  const prises = [];
  try {
    const { port } = await pilote.demarrer({ comptes: [compte] });
    for (const parAdresse of (await reseau.remplirTableDeMuettes(port)).values())
      prises.push(...parAdresse);
    const debut = performance.now();
    const info = await requete(port, 'GET', '/api/wifi/info', { depuis: '127.0.0.3' });
    console.log(
      `info d'un nouveau venu (512 muettes de 35 adresses) : ${(performance.now() - debut).toFixed(1)} ms, statut ${info.statut}`,
    );
  } finally {
    for (const prise of prises) prise.destroy();
    await pilote.arreter();
  }
}

await memoireSousCorpsAuthentifies();
await nouveauVenuTablePleine();

const pilote = new Pilote();
try {
  const { port } = await pilote.demarrer({
    comptes: [compte],
    tables: { conges_absences: fiches },
  });
  const connexion = await requete(port, 'POST', '/api/wifi/login', {
    corps: { identifiant: 'awa', pin_hash_hex: 'p1' },
    depuis: '127.0.0.2',
  });
  const jeton = connexion.json().token;

  const prises = [];
  for (let i = 0; i < 2000; i++) prises.push(await reseau.ouvrir(port, '127.0.0.2'));
  for (let i = 0; i < 128; i++) {
    const lent = await reseau.ouvrir(port, '127.0.0.2');
    lent.write(`GET /api/wifi/snapshot HTTP/1.1\r\nAuthorization: Bearer ${jeton}\r\n\r\n`);
    lent.pause();
    prises.push(lent);
  }
  const fils = readFileSync(`/proc/${pilote.processus.pid}/status`, 'utf8').match(
    /Threads:\s+(\d+)/,
  );
  console.log(`fils du processus (2 000 muettes + 128 lecteurs lents ouverts) : ${fils[1]}`);
  const debut = performance.now();
  const info = await requete(port, 'GET', '/api/wifi/info', { depuis: '127.0.0.3' });
  console.log(
    `info (2 000 muettes + 128 lecteurs lents ouverts) : ${(performance.now() - debut).toFixed(1)} ms, statut ${info.statut}`,
  );
  for (const prise of prises) prise.destroy();

  const debutCorps = '[' + '{},'.repeat(20_000);
  await Promise.all(
    Array.from({ length: 128 }, (_, i) =>
      requeteBrute(
        port,
        `POST /api/wifi/mutate HTTP/1.1\r\nContent-Type: application/json\r\nAuthorization: Bearer ${jeton}\r\n` +
          `Content-Length: ${4 * 1024 * 1024}\r\n\r\n${debutCorps}`,
        { depuis: `127.0.${1 + (i % 8)}.2` },
      ).catch(() => null),
    ),
  );
  const pic = reseau.memoireMo(pilote.processus.pid, 'VmHWM');
  console.log(`pic de mémoire résidente (128 corps de 4 Mio) : ${pic.toFixed(0)} Mo`);

  // Seules les modifications acquittées (200) comptent.
  let numero = 0;
  let acquittees = 0;
  const fin = performance.now() + 5000;
  const ouvriers = Array.from({ length: 16 }, async (_, o) => {
    while (performance.now() < fin) {
      const op = `b-${o}-${numero++}`;
      const reponse = await requete(port, 'POST', '/api/wifi/mutate', {
        jeton,
        corps: { op_uuid: op, type: 'upsert', table: 'paie_salaires', record: { id: op } },
        depuis: '127.0.0.3',
      });
      if (reponse.statut === 200) acquittees++;
    }
  });
  await Promise.all(ouvriers);
  console.log(
    `mutate sur 16 connexions : ${(acquittees / 5).toFixed(0)} modifications/s acquittées (${numero - acquittees} requêtes sans 200)`,
  );
} finally {
  await pilote.arreter();
}
