// Ouverture de la prise d'écoute du serveur local.
#pragma once

#include <cstdint>
#include <string>

#include "prise_tcp.h"

namespace tandik {

struct Ecoute {
  PriseTcp prise;      // non bloquante
  std::uint16_t port;  // port réellement obtenu
};

// Essaie le port demandé (47820 pour 0) et les neuf suivants, puis un port choisi par le
// système. Lève ErreurCommande avec le message destiné à la page.
Ecoute ouvrirEcoute(const std::string& adresse, std::uint16_t portDemande);

}  // namespace tandik
