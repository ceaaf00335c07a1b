/** Bandeau des écrans d'entrée (initialisation, PIN) : les logos et le nom du produit. */
import { infosApplication } from '../noyau/infosApplication';
import { MarqueEditeur } from '../commun/MarqueEditeur';
import type { Theme } from '../commun/theme';

export function EnTeteEntree({ theme }: { theme: Theme }) {
  return (
    <header class="entree-entete">
      <img src="./medias/logos/logo.svg" alt="" width={32} height={32} />
      <span class="entree-entete-titre">{infosApplication.nom}</span>
      <MarqueEditeur classe="entree-entete-marque" surFondSombre={theme === 'sombre'} />
    </header>
  );
}
