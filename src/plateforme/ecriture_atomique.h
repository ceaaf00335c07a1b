// Écriture d'un fichier qui remplace l'ancien d'un seul coup.
#pragma once

#include <filesystem>
#include <span>
#include <vector>

namespace tandik {

// Écrit dans un fichier temporaire du même dossier, le force sur disque puis le renomme : un
// arrêt brutal ou un disque plein ne laisse jamais un document à moitié écrit à la place du bon.
// Lève std::system_error ; le fichier temporaire est alors supprimé. Un fichier privé (jetons)
// n'est lisible que par son propriétaire dès sa création, temporaire compris.
void ecrireFichierAtomique(const std::filesystem::path& fichier,
                           std::span<const unsigned char> contenu, bool prive = false);

// Même écriture d'un bloc, mais sous le premier des `candidats` qui n'existe pas encore : aucun
// fichier existant n'est jamais remplacé, même s'il apparaît pendant l'écriture. Rend le chemin
// retenu ; lève std::system_error (EEXIST quand tous les noms sont pris).
std::filesystem::path ecrireFichierNeuf(const std::vector<std::filesystem::path>& candidats,
                                        std::span<const unsigned char> contenu);

}  // namespace tandik
