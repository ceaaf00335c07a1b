// Mesures du serveur Wi-Fi local sous attaque, sur la boucle locale seulement (127.0.0.2 pour
// l'attaquant, 127.0.0.3 pour l'appareil honnête) : fils du processus et durée de « info » avec
// 2 000 connexions muettes et 128 lecteurs lents ouverts ; pic de mémoire résidente sous 128 corps de 4 Mio à la
// fois ; débit de POST « /api/wifi/mutate » sur 16 connexions.
// Usage : node bench/wifi_attaques.mjs [build/src/wifi/pilote_wifi]
import { readFileSync } from 'node:fs';
import net from 'node:net';
import { resolve } from 'node:path';

process.env.PILOTE_WIFI = resolve(process.argv[2] ?? 'build/src/wifi/pilote_wifi');
const { ADRESSE, Pilote, compte, requete, requeteBrute } =
  await import('../tests/wifi/reseau/outils.mjs');

const fiches = Array.from({ length: 25_000 }, (_, i) => ({ id: `f${i}`, note: 'x'.repeat(380) }));

function ouvrir(port, depuis) {
  return new Promise((resoudre) => {
    const prise = net.connect({ port, host: ADRESSE, localAddress: depuis }, () => resoudre(prise));
    prise.on('error', () => resoudre(prise));
  });
}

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
  for (let i = 0; i < 2000; i++) prises.push(await ouvrir(port, '127.0.0.2'));
  for (let i = 0; i < 128; i++) {
    const lent = await ouvrir(port, '127.0.0.2');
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
  const pic = readFileSync(`/proc/${pilote.processus.pid}/status`, 'utf8').match(/VmHWM:\s+(\d+)/);
  console.log(
    `pic de mémoire résidente (128 corps de 4 Mio) : ${(Number(pic[1]) / 1024).toFixed(0)} Mo`,
  );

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
