// État partagé du serveur local : copie de travail des données du poste principal, sessions
// des autres appareils et file des modifications qu'ils envoient.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "wifi/etat/info_servie.h"
#include "wifi/etat/limiteur_tentatives.h"
#include "wifi/etat/sel_derive.h"
#include "wifi/http/corps_compresses.h"
#include "wifi/instantane/tables_servies.h"
#include "wifi/limites_wifi.h"

namespace tandik {

// Libellés du produit tant qu'aucun instantané ne les a remplacés ; la version vient de la
// construction. Dernier libellé de l'identifiant : « app ».
inline constexpr const char* kIdentifiantPaquetProvisoire = "org.tandik.rodarev.app";

struct WifiState {
  std::string app_nom = "TANDIK";
  std::string app_version = VERSION_TANDIK;
  std::string identifiant_paquet = kIdentifiantPaquetProvisoire;
  nlohmann::json comptes = nlohmann::json::array();
  nlohmann::json invitations = nlohmann::json::array();
  nlohmann::json tombstones = nlohmann::json::array();
  nlohmann::json sessions = nlohmann::json::array();
  nlohmann::json mutations = nlohmann::json::array();
  // Compte les vidages de la file par le poste principal : entre deux, elle ne fait que
  // s'allonger, ce qui permet à l'écrivain du fichier d'état de ne mettre en texte que la fin.
  std::uint64_t vidagesFile = 0;
  std::vector<std::string> applied_op_uuids;
  // Génération du fichier d'état : seuls les enregistrements du journal de la même génération le
  // complètent. Chaque réécriture complète en ouvre une nouvelle.
  std::uint64_t generationJournal = 0;
  std::string ip = "127.0.0.1";
  nlohmann::json structure = nullptr;
  TablesServies tables;
  std::uint64_t revision = 1;
  std::uint16_t port = 47820;
  bool comptes_modifies = false;
  bool invitations_modifiees = false;

  // Ni enregistrés ni transmis : les échecs de connexion par identifiant et adresse, les codes
  // d'invitation inconnus par adresse.
  LimiteurTentatives tentatives;
  LimiteurTentatives tentativesInvitation;
  // Sels répondus pour les identifiants sans compte actif.
  SelDerive selsDerives;
  // Corps compressés de l'instantané pour la révision courante.
  CorpsCompresses corpsCompresses;
  // Dernier corps de l'état servi aux appareils, avec ce qu'il dit.
  InfoServie info;

  // La révision ne dépasse pas le plus grand entier exact de JavaScript.
  void avancerRevision() {
    if (revision < kLimitesWifi.entierSurMax) ++revision;
  }
  // Révision relue d'un fichier : jamais en arrière.
  void reprendreRevision(std::uint64_t relue) {
    revision = std::max(revision, std::min(relue, kLimitesWifi.entierSurMax));
  }
  // Opération retenue contre les rejeux ; seules les plus récentes sont gardées.
  void retenirOperation(std::string opUuid) {
    applied_op_uuids.push_back(std::move(opUuid));
    if (applied_op_uuids.size() > kLimitesWifi.operationsRetenues)
      applied_op_uuids.erase(
          applied_op_uuids.begin(),
          applied_op_uuids.end() - static_cast<std::ptrdiff_t>(kLimitesWifi.operationsRetenues));
  }
};

}  // namespace tandik
