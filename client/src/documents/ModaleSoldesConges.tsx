/** État « Soldes de congés » de tous les salariés, avec son PDF et son CSV. */
import './soldesConges.css';
import { useEffect, useMemo, useState } from 'preact/hooks';
import { BoutonTravail } from '../commun/BoutonTravail';
import { Modale } from '../commun/Modale';
import { texteErreur } from '../commun/texteErreur';
import type { FichesDuMode } from '../donnees/fichesDuMode';
import { lireTablesConges, referenceSoldes } from '../donnees/soldesConges';
import type { DefinitionModule } from '../noyau/definitions';
import type { Fiche } from '../noyau/fiche';
import { formaterNombre } from '../noyau/nombres';
import { calculerSoldesConges, libelleTaux, tauxConges } from '../noyau/soldesConges';
import type { Structure } from '../noyau/structure';
import { lireAlignement } from './alignement';
import { decrireListe } from './decrireListe';
import { exporterCsv } from './exportCsv';
import { exporterPdf } from './exportPdf';
import { normaliser } from '../commun/normalisation';
import {
  COLONNES_SECONDAIRES,
  definitionSoldesConges,
  lignesSoldesConges,
} from './listeSoldesConges';
import { nomPdfListe } from './nomsFichiers';
import { lireOrientations } from './orientation';

const classeColonne = (cle: string, decimal: boolean, negatif = false) =>
  [decimal && 'nombre', COLONNES_SECONDAIRES.has(cle) && 'secondaire', negatif && 'solde-negatif']
    .filter(Boolean)
    .join(' ') || undefined;

/**
 * Lignes peintes d'un coup : chaque ligne de plus coûte à la mise en page de la boîte ; la suite
 * vient à la demande, le PDF et le CSV ont tout.
 */
const LIGNES_PAR_PAGE = 50;

/**
 * Ordre des noms sans accents ni casse, par clés calculées une fois : le comparateur de langue
 * de WebKit, appelé des dizaines de milliers de fois, coûterait plus que tout le calcul.
 */
function trierParNom(lignes: Fiche[]): Fiche[] {
  const cles = new Map(lignes.map((l) => [l.id, normaliser(String(l.salarie))]));
  const cle = (l: Fiche) => cles.get(l.id) ?? '';
  return lignes.sort((a, b) => (cle(a) < cle(b) ? -1 : cle(a) > cle(b) ? 1 : 0));
}

export function ModaleSoldesConges({
  salaries,
  source,
  structure,
  devise,
  fermer,
}: {
  salaries: DefinitionModule;
  source: FichesDuMode;
  structure: Structure;
  devise: string;
  fermer: () => void;
}) {
  const taux = tauxConges(structure.tauxCongesMensuel);
  const definition = useMemo(() => definitionSoldesConges(salaries, taux), [salaries, taux]);
  const [lignes, setLignes] = useState<Fiche[] | null>(null);
  const [message, setMessage] = useState('');
  const [travail, setTravail] = useState<'' | 'pdf' | 'csv'>('');
  const [nombreVisibles, setNombreVisibles] = useState(LIGNES_PAR_PAGE);

  useEffect(() => {
    let vivant = true;
    void lireTablesConges(source).then((tables) => {
      if (!vivant) return;
      const soldes = calculerSoldesConges(tables, taux, referenceSoldes());
      setLignes(trierParNom(lignesSoldesConges(salaries, soldes)));
    });
    return () => {
      vivant = false;
    };
  }, [source, salaries, taux]);

  const titre = `Soldes de congés au ${referenceSoldes()} — ${libelleTaux(taux)}`;
  const lancer = async (quoi: 'pdf' | 'csv') => {
    if (!lignes) return;
    setTravail(quoi);
    try {
      if (quoi === 'csv') setMessage(await exporterCsv(definition, lignes));
      else {
        const orientation = lireOrientations().liste;
        const description = decrireListe(
          definition,
          lignes,
          titre,
          orientation,
          lireAlignement(definition.id),
          devise,
          structure,
        );
        setMessage((await exporterPdf(description, nomPdfListe(definition), true)).message);
      }
    } catch (e) {
      setMessage(`Erreur export ${quoi.toUpperCase()} : ${texteErreur(e)}`);
    } finally {
      setTravail('');
    }
  };

  const visibles = lignes?.slice(0, nombreVisibles);
  return (
    <Modale
      libelle="Soldes de congés"
      testId="modale-soldes-conges"
      classe="modale-large modale-soldes"
      fermer={travail ? undefined : fermer}
    >
      <div class="modale-entete">
        <h2 class="modale-titre">Soldes de congés</h2>
        <button type="button" class="tandik-btn discret" onClick={fermer} disabled={!!travail}>
          Fermer
        </button>
      </div>
      <p class="texte-secondaire" data-testid="taux-soldes-conges">
        Acquis depuis l'embauche au taux de {libelleTaux(taux)}, modifiable dans les paramètres ;
        pris : congés annuels accordés.
      </p>
      {message && (
        <p class="message-info" role="status" data-testid="message-soldes-conges">
          {message}
        </p>
      )}
      <div class="actions-soldes">
        {(['pdf', 'csv'] as const).map((quoi) => (
          <BoutonTravail
            key={quoi}
            testId={`soldes-conges-${quoi}`}
            enCours={travail === quoi}
            bloque={!lignes?.length || travail !== ''}
            onClick={() => void lancer(quoi)}
          >
            {quoi.toUpperCase()}
          </BoutonTravail>
        ))}
      </div>
      {!visibles ? (
        <p role="status">Calcul des soldes…</p>
      ) : visibles.length === 0 ? (
        <p>Aucun salarié enregistré.</p>
      ) : (
        <div class="table-soldes-cadre">
          <table class="table-soldes" data-testid="table-soldes-conges">
            <thead>
              <tr>
                {definition.champs.map((c) => (
                  <th key={c.cle} scope="col" class={classeColonne(c.cle, c.type === 'decimal')}>
                    {c.libelle}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {visibles.map((ligne) => (
                <tr key={ligne.id}>
                  {definition.champs.map((c) => {
                    const valeur = ligne[c.cle];
                    const negatif = typeof valeur === 'number' && valeur < 0;
                    return (
                      <td key={c.cle} class={classeColonne(c.cle, c.type === 'decimal', negatif)}>
                        {formaterNombre(valeur)}
                      </td>
                    );
                  })}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      {lignes && lignes.length > nombreVisibles && (
        <button
          type="button"
          class="tandik-btn"
          data-testid="soldes-conges-suite"
          onClick={() => setNombreVisibles(nombreVisibles + LIGNES_PAR_PAGE)}
        >
          Afficher {LIGNES_PAR_PAGE} salariés de plus ({formaterNombre(nombreVisibles)} sur{' '}
          {formaterNombre(lignes.length)})
        </button>
      )}
    </Modale>
  );
}
