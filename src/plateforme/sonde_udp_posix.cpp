/*
 * Opens a UDP socket, binds it to any local address, connects it to the probe address so the
 * kernel picks a route, and reads back the local address that was chosen; no datagram is sent.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "plateforme/sonde_udp.h"

namespace tandik {

std::optional<AdresseIpv4> adresseLocaleVers(const std::string& sonde, std::uint16_t port) {
  const int prise = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (prise < 0) return std::nullopt;
  std::optional<AdresseIpv4> resultat;
  sockaddr_in locale{};
  locale.sin_family = AF_INET;
  sockaddr_in distante{};
  distante.sin_family = AF_INET;
  distante.sin_port = htons(port);
  socklen_t taille = sizeof locale;
  // The chain stops at the first failing step, including a sonde text that is not dotted IPv4, and
  // leaves the result empty; the socket is closed either way.
  if (::bind(prise, reinterpret_cast<sockaddr*>(&locale), sizeof locale) == 0 &&
      ::inet_pton(AF_INET, sonde.c_str(), &distante.sin_addr) == 1 &&
      ::connect(prise, reinterpret_cast<sockaddr*>(&distante), sizeof distante) == 0 &&
      ::getsockname(prise, reinterpret_cast<sockaddr*>(&locale), &taille) == 0 &&
      locale.sin_family == AF_INET) {
    const auto* octets = reinterpret_cast<const std::uint8_t*>(&locale.sin_addr.s_addr);
    resultat = AdresseIpv4{octets[0], octets[1], octets[2], octets[3]};
  }
  ::close(prise);
  return resultat;
}

}  // namespace tandik
