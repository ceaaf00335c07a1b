// Corps de l'état servi aux appareils (« /api/wifi/info »), refait seulement quand ce qu'il dit
// change : chaque appareil le relit toutes les 4 secondes, sur une connexion gardée.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tandik {

struct InfoServie {
  std::string app_nom;
  std::string app_version;
  std::string structure_nom;
  std::uint64_t revision = 0;
  // Nul tant qu'aucun corps n'a été fait ; partagé par les réponses en cours d'envoi.
  std::shared_ptr<const std::string> corps;
};

}  // namespace tandik
