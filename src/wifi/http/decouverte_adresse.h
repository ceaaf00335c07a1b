// Adresse du poste principal sur le réseau local, annoncée aux autres appareils.
#pragma once

#include <string>

#include "plateforme/sonde_udp.h"

namespace tandik {

// Ni 0.0.0.0, ni bouclage (127/8), ni adresse locale de lien (169.254/16).
bool adresseLanAcceptable(const AdresseIpv4& adresse);

std::string texteAdresse(const AdresseIpv4& adresse);

// Première adresse acceptable vers les passerelles habituelles (box, point d'accès du système,
// partage de connexion d'un téléphone), puis vers Internet ; « 127.0.0.1 » à défaut.
std::string decouvrirAdresseLan();

}  // namespace tandik
