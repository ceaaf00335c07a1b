// Étages de client/src, du sol vers le haut : un dossier n'importe que les dossiers des étages
// au-dessous du sien, imports de types compris ; deux dossiers du même étage s'ignorent. Les
// fichiers posés à la racine de src (démarrage) forment le dernier étage. Un nouveau dossier
// doit recevoir sa place ici avant d'être accepté. Vérification : « npm run etages ».
const etages = [
  ['noyau', 'hote'],
  ['commun'],
  ['donnees'],
  ['acces'],
  ['formulaire', 'documents'],
  ['espace'],
  ['synchronisation'],
  ['partage', 'telephone'],
  ['coquille'],
  ['formation', 'sauvegarde', 'equipe'],
  ['parametres'],
  ['interface'],
];

const RACINE = '^src/[^/]+$';
const dossier = (nom) => `^src/${nom}/`;
const tous = etages.flat();

// Pour chaque dossier : interdits, les autres dossiers de son étage, tous ceux d'au-dessus et la racine.
const reglesEtages = etages.flatMap((etage, rang) =>
  etage.map((nom) => ({
    name: `etage-${nom}`,
    severity: 'error',
    comment:
      `« ${nom} » (étage ${rang + 1}) n'importe que les étages au-dessous : ` +
      (etages
        .slice(0, rang)
        .map((e) => e.join(', '))
        .join(' → ') || 'aucun'),
    from: { path: dossier(nom) },
    to: {
      path: [...etage.filter((voisin) => voisin !== nom), ...etages.slice(rang + 1).flat()]
        .map(dossier)
        .concat(RACINE),
    },
  })),
);

export default {
  forbidden: [
    ...reglesEtages,
    {
      name: 'dossier-sans-etage',
      severity: 'error',
      comment: 'Dossier de src absent des étages de etages.config.mjs : ajoutez-le à son étage.',
      from: { path: '^src/[^/]+/', pathNot: tous.map(dossier) },
      to: {},
    },
    {
      name: 'vers-dossier-sans-etage',
      severity: 'error',
      comment: 'Import d’un dossier de src absent des étages de etages.config.mjs.',
      from: {},
      to: { path: '^src/[^/]+/', pathNot: tous.map(dossier) },
    },
    {
      name: 'pas-de-cycle',
      severity: 'error',
      comment:
        'Deux fichiers qui s’importent l’un l’autre, même par détour : aucun ordre de lecture.',
      from: {},
      to: { circular: true },
    },
    {
      name: 'import-introuvable',
      severity: 'error',
      comment: 'Import relatif qui ne mène à aucun fichier.',
      from: {},
      to: { couldNotResolve: true, path: '^\\.' },
    },
  ],
  options: {
    doNotFollow: { path: 'node_modules' },
    // Les imports de types comptent : un type emprunté en haut est aussi une marche montante.
    tsPreCompilationDeps: true,
    tsConfig: { fileName: 'tsconfig.json' },
  },
};
