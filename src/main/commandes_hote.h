// Ensemble des commandes que la page peut appeler sur l'hôte.
#pragma once

#include "main/etats_partages.h"
#include "plateforme/ouvreur_systeme.h"
#include "pont/registre_commandes.h"

namespace tandik {

// `etats` et `ouvreur` doivent vivre aussi longtemps que le registre.
void enregistrerCommandesHote(RegistreCommandes& registre, EtatsPartages& etats,
                              OuvreurSysteme& ouvreur);

}  // namespace tandik
