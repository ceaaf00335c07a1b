// Fichier d'état du serveur local : sessions, opérations appliquées, file des modifications et
// révision survivent à un redémarrage du poste principal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "wifi/etat/etat_wifi.h"

namespace tandik {

// Ce qu'une écriture du fichier emporte : pris sous le verrou de l'état, écrit hors de lui.
struct ImageEtatWifi {
  std::filesystem::path fichier;
  nlohmann::json sessions = nlohmann::json::array();
  std::vector<std::string> operations;
  // Liste des modifications en attente, déjà écrite en JSON compact.
  std::string fileJson = "[]";
  std::uint64_t revision = 0;
  std::uint64_t generation = 0;
};

// {base}/TANDIK/{identifiant de paquet assaini}/wifi_state.json
std::filesystem::path cheminEtatWifi(const std::filesystem::path& base, const WifiState& etat);

// Sans dossier de base, rien n'est restauré. Le journal complète le fichier.
void charger_etat_wifi(WifiState& etat, const std::optional<std::filesystem::path>& base,
                       std::int64_t maintenantMs);

// Sous le verrou : tout l'état à garder sauf la file, que l'appelant écrit lui-même.
ImageEtatWifi imageEtatWifi(const WifiState& etat, const std::filesystem::path& base);

// Hors du verrou : remplace le fichier d'un seul coup, forcé sur disque. Faux en cas d'échec,
// que l'appelant peut ignorer.
bool ecrireImageEtatWifi(const ImageEtatWifi& image);

}  // namespace tandik
