/*
 * Opens the local server's IPv4 listening socket. ouvrirEcoute tries up to ten consecutive ports
 * from the requested one, or from 47820 when 0 is asked, then falls back to a port the system
 * picks. It reads back the port actually bound and switches the socket to non-blocking mode. Each
 * failure becomes an ErreurCommande carrying the system's error description.
 */
#include "ecoute_tcp.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "registre_commandes.h"

namespace tandik {
namespace {

constexpr std::uint16_t kPremierPort = 47820;
constexpr int kPortsEssayes = 10;

// Rend la prise à l'écoute, ou le code d'erreur du système.
int ecouter(const std::string& adresse, std::uint16_t port, PriseTcp& prise) {
  prise = PriseTcp(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!prise.valide()) return errno;
  // Un redémarrage peut ainsi reprendre son port malgré les connexions closes en TIME_WAIT ;
  // un port déjà écouté par un autre programme reste refusé.
  const int oui = 1;
  ::setsockopt(prise.descripteur(), SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
  sockaddr_in adresseEcoute{};
  adresseEcoute.sin_family = AF_INET;
  adresseEcoute.sin_port = htons(port);
  // Text that is not a dotted IPv4 address gives EINVAL without trying to bind.
  if (::inet_pton(AF_INET, adresse.c_str(), &adresseEcoute.sin_addr) != 1) return EINVAL;
  if (::bind(prise.descripteur(), reinterpret_cast<sockaddr*>(&adresseEcoute),
             sizeof adresseEcoute) != 0 ||
      ::listen(prise.descripteur(), SOMAXCONN) != 0) {
    const int erreur = errno;
    prise = PriseTcp();
    return erreur;
  }
  return 0;
}

}  // namespace

Ecoute ouvrirEcoute(const std::string& adresse, std::uint16_t portDemande) {
  const std::uint32_t premier = portDemande == 0 ? kPremierPort : portDemande;
  // The end bound is exclusive and capped at 65535: asking 0 tries 47820 to 47829, while asking
  // 65530 tries only 65530 to 65534.
  const std::uint32_t dernier = std::min<std::uint32_t>(premier + kPortsEssayes, 65535);
  PriseTcp prise;
  bool ouverte = false;
  for (std::uint32_t port = premier; port < dernier && !ouverte; ++port)
    ouverte = ecouter(adresse, static_cast<std::uint16_t>(port), prise) == 0;
  if (!ouverte)
    if (const int erreur = ecouter(adresse, 0, prise); erreur != 0)
      throw ErreurCommande("Impossible d'ouvrir le port Wi-Fi local : " +
                           descriptionErreur(erreur));

  // getsockname gives the port actually bound, which differs from the request after a fallback;
  // sin_port is in network byte order, hence the ntohs on return.
  sockaddr_in locale{};
  socklen_t taille = sizeof locale;
  if (::getsockname(prise.descripteur(), reinterpret_cast<sockaddr*>(&locale), &taille) != 0)
    throw ErreurCommande("Adresse locale indisponible : " + descriptionErreur(errno));
  const int drapeaux = ::fcntl(prise.descripteur(), F_GETFL);
  if (drapeaux < 0 || ::fcntl(prise.descripteur(), F_SETFL, drapeaux | O_NONBLOCK) != 0)
    throw ErreurCommande("Configuration socket impossible : " + descriptionErreur(errno));
  return {std::move(prise), ntohs(locale.sin_port)};
}

}  // namespace tandik
