// Choix de l'interface de sortie par le système, sans rien envoyer sur le réseau.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tandik {

using AdresseIpv4 = std::array<std::uint8_t, 4>;

// Adresse locale IPv4 qu'aurait une prise UDP « connectée » à `sonde`:`port` ; une connexion
// UDP ne fait que choisir la route. Rien quand une étape échoue.
std::optional<AdresseIpv4> adresseLocaleVers(const std::string& sonde, std::uint16_t port);

}  // namespace tandik
