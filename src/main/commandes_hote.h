// Ensemble des commandes que la page peut appeler sur l'hôte.
#pragma once

#include "main/etats_partages.h"
#include "main/registre_commandes.h"
#include "plateforme/ouvreur_systeme.h"

namespace tandik {

// `etats` et `ouvreur` doivent vivre aussi longtemps que le registre.
void enregistrerCommandesHote(RegistreCommandes& registre, EtatsPartages& etats,
                              OuvreurSysteme& ouvreur);

}  // namespace tandik
