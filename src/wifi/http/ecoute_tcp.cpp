/*
 * Opens the listening socket in three steps: bind a port, read back which port was really bound,
 * then make the socket non-blocking. A failure at any step is reported as an EchecDemarrage naming
 * that step.
 */
#include "wifi/http/ecoute_tcp.h"

#include <algorithm>

namespace tandik {
namespace {

constexpr std::uint16_t kPremierPort = 47820;
constexpr int kPortsEssayes = 10;

}  // namespace

std::optional<EchecDemarrage> ouvrirEcoute(const std::string& adresse, std::uint16_t portDemande,
                                           Ecoute& ecoute) {
  using Etape = EchecDemarrage::Etape;
  const std::uint32_t premier = portDemande == 0 ? kPremierPort : portDemande;
  // The ports are held in 32 bits so that premier + 10 cannot wrap around. For example, a request
  // for 65530 tries 65530 to 65534, because dernier is capped at 65535 and is itself excluded.
  const std::uint32_t dernier = std::min<std::uint32_t>(premier + kPortsEssayes, 65535);
  PriseTcp prise;
  bool ouverte = false;
  for (std::uint32_t port = premier; port < dernier && !ouverte; ++port)
    ouverte = !ecouterTcp(adresse, static_cast<std::uint16_t>(port), prise);
  // Port 0 lets the system pick a free port; only this last attempt's error is returned.
  if (!ouverte)
    if (const auto erreur = ecouterTcp(adresse, 0, prise))
      return EchecDemarrage{Etape::Ouverture, erreur};
  std::uint16_t port = 0;
  if (const auto erreur = portLocal(prise, port))
    return EchecDemarrage{Etape::AdresseLocale, erreur};
  if (const auto erreur = rendreNonBloquante(prise))
    return EchecDemarrage{Etape::Configuration, erreur};
  ecoute = {std::move(prise), port};
  return std::nullopt;
}

}  // namespace tandik
