// Fichier d'état du serveur local : sessions, opérations appliquées et révision survivent à un
// redémarrage du poste principal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "wifi/etat_wifi.h"

namespace tandik {

// {base}/TANDIK/{identifiant de paquet assaini}/wifi_state.json
std::filesystem::path cheminEtatWifi(const std::filesystem::path& base, const WifiState& etat);

// Sans dossier de base, rien n'est restauré ni enregistré.
void charger_etat_wifi(WifiState& etat, const std::optional<std::filesystem::path>& base,
                       std::int64_t maintenantMs);
void sauver_etat_wifi(const WifiState& etat, const std::optional<std::filesystem::path>& base);

}  // namespace tandik
