// Règles d'une modification reçue d'un appareil : droits du rôle et version de la fiche. Les
// mêmes règles sont tenues par le client ; les tables de cas partagées les gardent d'accord.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tandik {

struct DroitsRole {
  bool peutEcrire = false;
  bool peutSupprimer = false;
};

// Un code de rôle absent, vide ou inconnu n'ouvre que la consultation.
DroitsRole droitsDuRole(std::string_view role);

// Seules les cinq tables des modules se modifient depuis le réseau local.
bool estTableModule(std::string_view table);

struct DecisionVersion {
  bool conflit = false;
  std::uint64_t nouvelleVersion = 0;  // sans objet en cas de conflit ou de fiche supprimée
  bool supprimee = false;
};

// `versionStockee` : version de la fiche déjà présente (rien : aucune fiche) ; `versionBase` :
// celle sur laquelle l'auteur a travaillé (rien : non dite). Une base en retard est un conflit,
// sauf si l'auteur force ; la nouvelle version dépasse la stockée et la base. Une base dite sur
// une fiche absente est une modification d'une fiche supprimée depuis : refusée, sauf forcée,
// plutôt que de recréer la fiche et défaire la suppression sans que personne le voie.
DecisionVersion deciderVersion(std::optional<std::uint64_t> versionStockee,
                               std::optional<std::uint64_t> versionBase, bool force);

// Version d'une fiche déjà stockée : une fiche présente a au moins la version 1, quoi que dise
// (ou ne dise pas) son champ.
std::uint64_t versionLue(const nlohmann::json& fiche);

}  // namespace tandik
