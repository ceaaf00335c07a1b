// Mesures de l'hôte : taille de l'exécutable, temps du lancement à l'événement « load » de la
// page, mémoire résidente de l'hôte et de ses processus web une fois au repos.
// Usage (sous un écran virtuel) : xvfb-run -a node bench/hote.mjs build/tandik
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { demarrerPilote } from '../tests/e2e/pilote_webdriver.mjs';

const executable = resolve(process.argv[2] ?? 'build/tandik');
const maison = mkdtempSync(join(tmpdir(), 'tandik-bench-'));
const pilote = await demarrerPilote({ ...process.env, HOME: maison });

const ticsParSeconde = 100;
const demarrageSysteme = Number(/^btime (\d+)$/m.exec(readFileSync('/proc/stat', 'utf8'))[1]);

function processus() {
  return readdirSync('/proc')
    .filter((nom) => /^\d+$/.test(nom))
    .map((pid) => {
      try {
        const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
        const champs = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        const etat = readFileSync(`/proc/${pid}/status`, 'utf8');
        return {
          pid: Number(pid),
          nom: /^Name:\s+(.*)$/m.exec(etat)[1],
          parent: Number(champs[1]),
          debutMs: (demarrageSysteme + Number(champs[19]) / ticsParSeconde) * 1000,
          rssKo: Number(/^VmRSS:\s+(\d+)/m.exec(etat)?.[1] ?? 0),
        };
      } catch {
        return null;
      }
    })
    .filter(Boolean);
}

const mesures = [];
for (let tour = 0; tour < 3; tour++) {
  const session = await pilote.ouvrirSession(executable);
  const chargementMs = await session.script(
    'arguments[0](performance.timeOrigin + performance.timing.loadEventEnd - performance.timing.navigationStart)',
  );
  await new Promise((r) => setTimeout(r, 3000));
  const tous = processus();
  const hote = tous.find((p) => p.nom === 'tandik');
  const enfants = tous.filter((p) => p.parent === hote.pid);
  mesures.push({
    demarrageMs: chargementMs - hote.debutMs,
    rssHoteMo: hote.rssKo / 1024,
    rssWebMo: enfants.reduce((total, p) => total + p.rssKo, 0) / 1024,
  });
  await session.fermer();
}
pilote.arreter();
rmSync(maison, { recursive: true, force: true });

const mediane = (cle) => mesures.map((m) => m[cle]).sort((a, b) => a - b)[1];
console.log(`Taille de l'exécutable : ${(statSync(executable).size / 1048576).toFixed(1)} Mo`);
console.log(`Lancement → événement load (médiane de 3) : ${mediane('demarrageMs').toFixed(0)} ms`);
console.log(`Mémoire résidente au repos, hôte : ${mediane('rssHoteMo').toFixed(1)} Mo`);
console.log(
  `Mémoire résidente au repos, processus web et réseau : ${mediane('rssWebMo').toFixed(1)} Mo`,
);
