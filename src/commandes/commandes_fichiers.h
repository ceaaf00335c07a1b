// Commandes de l'hôte qui écrivent un fichier pour l'utilisateur ou ouvrent un lien WhatsApp.
#pragma once

#include "plateforme/ouvreur_systeme.h"
#include "pont/registre_commandes.h"

namespace tandik {

// Enregistre "enregistrer_fichier_local" et "ouvrir_url_externe" ; `ouvreur` doit vivre aussi
// longtemps que le registre.
void enregistrerCommandesFichiers(RegistreCommandes& registre, OuvreurSysteme& ouvreur);

}  // namespace tandik
