// Journal des modifications acquittées entre deux réécritures complètes du fichier d'état : un
// groupe de modifications ne coûte qu'un ajout forcé sur disque, proportionnel à sa taille.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "wifi/etat/etat_wifi.h"

namespace tandik {

// À côté du fichier d'état : …/wifi_state.journal
std::filesystem::path cheminJournalWifi(const std::filesystem::path& fichierEtat);

// Un enregistrement : « longueur somme\n » puis le JSON et un saut de ligne. La somme fait
// reconnaître une fin arrachée par un arrêt brutal au milieu d'un ajout.
std::string encadrerEnregistrement(std::string_view json);

// Groupe de modifications (textes JSON séparés par des virgules) et révision atteinte, rattaché
// à la génération du fichier d'état qu'il complète.
std::string enregistrementJournal(std::uint64_t generation, std::string_view modifications,
                                  std::uint64_t revision);

// Rejoue dans l'ordre les enregistrements de la génération de l'état ; ceux d'une autre
// génération sont déjà dans le fichier d'état ou tirés. Le premier enregistrement abîmé arrête
// la lecture : rien n'a pu être acquitté après lui.
void rejouerJournalWifi(WifiState& etat, std::string_view contenu);

}  // namespace tandik
