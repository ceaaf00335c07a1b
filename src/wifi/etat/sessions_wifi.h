// Sessions des appareils connectés : durée de vie de 24 heures, 5 minutes d'inactivité au plus.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "wifi/etat/etat_wifi.h"

namespace tandik {

// Sessions ni révoquées, ni expirées, ni inactives depuis plus de 5 minutes, jetons compris.
nlohmann::json sessions_actives(const WifiState& etat, std::int64_t maintenantMs);

// Copie du compte sans sel ni empreintes.
nlohmann::json compte_public(const nlohmann::json& compte);

struct SessionValidee {
  nlohmann::json* session = nullptr;  // nul en cas d'échec
  nlohmann::json compte;
  std::string erreur;  // message de la réponse 401
};

// Contrôle du jeton ; marque révoquées les sessions trouvées expirées ou dont le compte l'est.
SessionValidee valider_session(WifiState& etat, std::string_view jeton, std::int64_t maintenantMs);

// Premier compte dont l'identifiant, en minuscules, vaut `identifiantMinuscule`.
nlohmann::json* compteParIdentifiant(WifiState& etat, std::string_view identifiantMinuscule);

}  // namespace tandik
