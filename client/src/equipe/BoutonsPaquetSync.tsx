/** Export et import d'un paquet de synchronisation (.json). */
import { useCoquille } from '../interface/contexteCoquille';
import { Icone } from '../interface/Icone';
import { useEcritureUnique } from '../interface/useEcritureUnique';
import {
  exporterPaquetSync,
  importerPaquetSync,
  MESSAGE_PAQUET_INVALIDE,
} from '../synchronisation/paquetSync';

export function BoutonsPaquetSync({ signaler }: { signaler: (message: string) => void }) {
  const { donnees, compte, recompter, ajouterConflits } = useCoquille();
  const [occupe, lancer] = useEcritureUnique();

  const importer = (fichier: File) =>
    lancer(async () => {
      signaler('Import du paquet de synchronisation en cours…');
      let texte: string;
      try {
        texte = await fichier.text();
      } catch {
        return signaler(MESSAGE_PAQUET_INVALIDE);
      }
      const resultat = await importerPaquetSync(donnees, texte, compte.identifiant);
      await recompter();
      ajouterConflits(resultat.conflits);
      signaler(resultat.message);
    });

  return (
    <div class="actions-paquet-sync">
      <button
        type="button"
        class="tandik-btn"
        data-testid="btn-exporter-paquet-sync"
        disabled={occupe}
        onClick={() =>
          void lancer(async () => {
            signaler('Préparation du paquet de synchronisation…');
            try {
              signaler(await exporterPaquetSync(donnees, compte.identifiant));
            } catch (e) {
              signaler(
                `Préparation du paquet impossible : ${e instanceof Error ? e.message : String(e)}`,
              );
            }
          })
        }
      >
        <Icone nom="exporter" />
        Exporter paquet sync (.json)
      </button>
      <label
        class={`tandik-btn${occupe ? ' desactive' : ''}`}
        data-testid="label-importer-paquet-sync"
      >
        <Icone nom="importer" />
        Importer paquet sync (.json)
        <input
          type="file"
          accept="application/json,.json"
          hidden
          disabled={occupe}
          data-testid="input-importer-paquet-sync"
          onChange={(e) => {
            const champ = e.currentTarget;
            const fichier = champ.files?.[0];
            champ.value = '';
            if (fichier) void importer(fichier);
          }}
        />
      </label>
    </div>
  );
}
