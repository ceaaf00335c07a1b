/** Carte d'un module du parcours : exercices, note, badge et actions. */
import type { DefinitionModule } from '../noyau/definitions';
import { estReussi, type ResultatFormation } from '../noyau/resultatFormation';

function badge(resultat: ResultatFormation | undefined): [string, string] {
  if (!resultat) return ['À commencer', 'gray'];
  return estReussi(resultat) ? ['Réussi', 'green'] : ['À reprendre', 'orange'];
}

export function CarteModuleFormation({
  module,
  resultat,
  fichesEntrainement,
  entrainer,
  evaluer,
  ouvrirCertificat,
}: {
  module: DefinitionModule;
  resultat: ResultatFormation | undefined;
  fichesEntrainement: number;
  entrainer: () => void;
  evaluer: () => void;
  ouvrirCertificat: () => void;
}) {
  const [libelleBadge, couleur] = badge(resultat);
  const note = resultat ? `${resultat.note}/20` : 'À évaluer';
  return (
    <article class="carte-formation" data-testid={`carte-formation-${module.id}`}>
      <div class="carte-formation-entete">
        <h3 class="carte-formation-nom">{module.nom}</h3>
        <span class={`badge-statut statut-${couleur}`}>{libelleBadge}</span>
      </div>
      <p class="texte-secondaire">
        {`Exercice guidé sur « ${module.objetCentral} » · Fiches d'entraînement créées : ${fichesEntrainement} · Note : ${note}`}
      </p>
      <div class="carte-formation-actions">
        <button type="button" class="tandik-btn" onClick={entrainer}>
          S'entraîner en mode formation
        </button>
        <button
          type="button"
          class="tandik-btn primaire"
          data-testid={`evaluer-${module.id}`}
          onClick={evaluer}
        >
          Passer l'évaluation (/20)
        </button>
        {estReussi(resultat) && (
          <button
            type="button"
            class="tandik-btn"
            data-testid={`certificat-${module.id}`}
            onClick={ouvrirCertificat}
          >
            Certificat officiel
          </button>
        )}
      </div>
    </article>
  );
}
