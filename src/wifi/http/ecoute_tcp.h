// Ouverture de la prise d'écoute du serveur local.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "plateforme/prise_tcp.h"

namespace tandik {

struct Ecoute {
  PriseTcp prise;          // non bloquante
  std::uint16_t port = 0;  // port réellement obtenu
};

// Étape du démarrage qui a échoué, avec l'erreur du système : la couche des commandes en fait
// le message de la page.
struct EchecDemarrage {
  enum class Etape { Ouverture, AdresseLocale, Configuration } etape;
  std::error_code code;
};

// Essaie le port demandé (47820 pour 0) et les neuf suivants, puis un port choisi par le
// système.
std::optional<EchecDemarrage> ouvrirEcoute(const std::string& adresse, std::uint16_t portDemande,
                                           Ecoute& ecoute);

}  // namespace tandik
