// État partagé du serveur local : copie de travail des données du poste principal, sessions
// des autres appareils et file des modifications qu'ils envoient.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "limiteur_tentatives.h"

namespace tandik {

// Dernier libellé « app » : remplacé par le premier instantané reçu.
inline constexpr const char* kIdentifiantPaquetProvisoire = "org.tandik.rodarev.app";

struct WifiState {
  std::string app_nom = "TANDIK";
  std::string app_version = "1.2.0";
  std::string identifiant_paquet = kIdentifiantPaquetProvisoire;
  nlohmann::json comptes = nlohmann::json::array();
  nlohmann::json invitations = nlohmann::json::array();
  nlohmann::json tombstones = nlohmann::json::array();
  nlohmann::json sessions = nlohmann::json::array();
  nlohmann::json mutations = nlohmann::json::array();
  std::vector<std::string> applied_op_uuids;
  std::string ip = "127.0.0.1";
  nlohmann::json structure = nullptr;
  // Partagées en lecture avec les fils qui les sérialisent hors du verrou : toute modification
  // passe par tablesModifiables().
  std::shared_ptr<nlohmann::json> tables =
      std::make_shared<nlohmann::json>(nlohmann::json::object());
  std::uint64_t revision = 1;
  std::uint16_t port = 47820;
  bool comptes_modifies = false;
  bool invitations_modifiees = false;

  // Ni enregistré ni transmis : les échecs de connexion par identifiant.
  LimiteurTentatives tentatives;
  // `tables` sérialisé, remis à zéro à chaque changement : l'instantané demandé par chaque
  // appareil toutes les quatre secondes n'est ainsi sérialisé qu'une fois par révision.
  std::shared_ptr<const std::string> tablesSerialisees;

  // Les tables à modifier, copiées d'abord si un fil les sérialise encore ; le cache est périmé.
  nlohmann::json& tablesModifiables() {
    if (tables.use_count() > 1) tables = std::make_shared<nlohmann::json>(*tables);
    tablesSerialisees.reset();
    return *tables;
  }
};

}  // namespace tandik
