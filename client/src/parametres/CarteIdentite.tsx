/** Identité de l'entreprise imprimée sur les documents A4 : chaque saisie modifie la structure en mémoire. */
import { useCoquille } from '../coquille/contexteCoquille';
import { ChampLibelle } from '../commun/ChampLibelle';
import { ChoixPays } from '../commun/ChoixPays';
import { paysParCode, reglagesDuPays } from '../noyau/pays';
import type { Structure } from '../noyau/structure';
import type { EnregistrerStructure } from './useEnregistrementStructure';

type ChampTexte = 'nomOrganisme' | 'villeSignature' | 'signataireFonction' | 'signataireNom';

interface DefinitionChampTexte {
  cle: ChampTexte;
  libelle: string;
  id: string;
  autocomplete?: string;
}

const NOM: DefinitionChampTexte = {
  cle: 'nomOrganisme',
  libelle: 'Entreprise *',
  id: 'param-nom-org',
  autocomplete: 'organization',
};

const AUTRES_CHAMPS: DefinitionChampTexte[] = [
  { cle: 'villeSignature', libelle: 'Ville signature', id: 'param-ville-signature' },
  { cle: 'signataireFonction', libelle: 'Fonction', id: 'param-fonction' },
  { cle: 'signataireNom', libelle: 'Signataire', id: 'param-signataire', autocomplete: 'name' },
];

export function CarteIdentite({ enregistrer }: { enregistrer: EnregistrerStructure }) {
  const { structure, definirStructure } = useCoquille();
  const modifier = (partiel: Partial<Structure>) => definirStructure({ ...structure, ...partiel });

  return (
    <form
      id="rubrique-identite"
      class="tandik-card carte-parametres"
      aria-labelledby="titre-identite"
      onSubmit={(e) => {
        e.preventDefault();
        void enregistrer(structure);
      }}
    >
      <h3 id="titre-identite" class="section-titre">
        Identité de votre entreprise et documents A4
      </h3>
      <div class="grille-parametres">
        <ChampTexteStructure champ={NOM} structure={structure} modifier={modifier} />
        <div class="champ champ-pays">
          <label for="param-pays">Pays & devise</label>
          <ChoixPays
            id="param-pays"
            valeur={paysParCode(structure.paysCode).code}
            choisir={(code) => modifier(reglagesDuPays(paysParCode(code)))}
          />
        </div>
        {AUTRES_CHAMPS.map((champ) => (
          <ChampTexteStructure
            key={champ.cle}
            champ={champ}
            structure={structure}
            modifier={modifier}
          />
        ))}
        <div class="champ champ-large">
          <label for="param-mentions">Mentions en-tête A4</label>
          <textarea
            id="param-mentions"
            rows={3}
            value={structure.mentionsDroite}
            onInput={(e) => modifier({ mentionsDroite: e.currentTarget.value })}
          />
        </div>
      </div>
      <div class="actions-parametres">
        <button type="submit" class="tandik-btn primaire" data-testid="btn-sauver-structure">
          Enregistrer l'identité
        </button>
      </div>
    </form>
  );
}

function ChampTexteStructure({
  champ,
  structure,
  modifier,
}: {
  champ: DefinitionChampTexte;
  structure: Structure;
  modifier: (partiel: Partial<Structure>) => void;
}) {
  return (
    <ChampLibelle
      id={champ.id}
      libelle={champ.libelle}
      autocomplete={champ.autocomplete ?? 'off'}
      value={structure[champ.cle]}
      onInput={(e) => modifier({ [champ.cle]: e.currentTarget.value })}
    />
  );
}
