/*
 * Thin POSIX layer behind PriseTcp: each function calls the socket API on the held descriptor and
 * reports failure as a std::error_code built from errno instead of throwing. ecouterTcp makes the
 * listening socket, accepterTcp polls it and hands out non-blocking connections, attendrePrise and
 * prisesPretes wait with poll, and recevoir and envoyer retry on EINTR and fold EAGAIN into
 * operation_would_block. PriseTcp owns its descriptor and closes it on destruction or move
 * assignment, so an early return releases any socket a step had opened.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "plateforme/prise_tcp.h"

namespace tandik {
namespace {

// Reads errno when called, so it has to come straight after the failing call.
std::error_code erreurSysteme() { return {errno, std::generic_category()}; }

// EAGAIN et EWOULDBLOCK sont un seul cas pour l'appelant.
std::error_code erreurEntreeSortie() {
  if (errno == EAGAIN || errno == EWOULDBLOCK)
    return std::make_error_code(std::errc::operation_would_block);
  return erreurSysteme();
}

AdresseIpv4 octetsDe(const in_addr& adresse) {
  const auto* octets = reinterpret_cast<const std::uint8_t*>(&adresse.s_addr);
  return {octets[0], octets[1], octets[2], octets[3]};
}

}  // namespace

// Self-assignment is skipped, since it would otherwise close the descriptor it is about to keep.
PriseTcp& PriseTcp::operator=(PriseTcp&& autre) noexcept {
  if (this != &autre) {
    if (descripteur_ >= 0) ::close(descripteur_);
    descripteur_ = autre.descripteur_;
    autre.descripteur_ = -1;
  }
  return *this;
}

PriseTcp::~PriseTcp() {
  if (descripteur_ >= 0) ::close(descripteur_);
}

std::optional<AdresseIpv4> lireAdresseIpv4(const std::string& texte) {
  in_addr adresse{};
  if (::inet_pton(AF_INET, texte.c_str(), &adresse) != 1) return std::nullopt;
  return octetsDe(adresse);
}

std::error_code ecouterTcp(const std::string& adresse, std::uint16_t port, PriseTcp& ecoute) {
  sockaddr_in adresseEcoute{};
  adresseEcoute.sin_family = AF_INET;
  adresseEcoute.sin_port = htons(port);
  if (::inet_pton(AF_INET, adresse.c_str(), &adresseEcoute.sin_addr) != 1)
    return std::make_error_code(std::errc::invalid_argument);
  // Held in a local PriseTcp so each early return below closes it; ecoute is replaced only on
  // success.
  PriseTcp prise(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!prise.valide()) return erreurSysteme();
  // Un redémarrage peut ainsi reprendre son port malgré les connexions closes en TIME_WAIT ;
  // un port déjà écouté par un autre programme reste refusé.
  const int oui = 1;
  ::setsockopt(prise.descripteur(), SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
  // bind and listen share one error path; errno still holds the code of whichever call failed.
  if (::bind(prise.descripteur(), reinterpret_cast<sockaddr*>(&adresseEcoute),
             sizeof adresseEcoute) != 0 ||
      ::listen(prise.descripteur(), SOMAXCONN) != 0)
    return erreurSysteme();
  ecoute = std::move(prise);
  return {};
}

// After ecouterTcp with port 0, this is how the port the system chose is learned.
std::error_code portLocal(const PriseTcp& prise, std::uint16_t& port) {
  sockaddr_in locale{};
  socklen_t taille = sizeof locale;
  if (::getsockname(prise.descripteur(), reinterpret_cast<sockaddr*>(&locale), &taille) != 0)
    return erreurSysteme();
  port = ntohs(locale.sin_port);
  return {};
}

std::error_code adresseLocale(const PriseTcp& prise, AdresseIpv4& adresse) {
  sockaddr_in locale{};
  socklen_t taille = sizeof locale;
  if (::getsockname(prise.descripteur(), reinterpret_cast<sockaddr*>(&locale), &taille) != 0)
    return erreurSysteme();
  adresse = octetsDe(locale.sin_addr);
  return {};
}

std::error_code rendreNonBloquante(const PriseTcp& prise) {
  const int drapeaux = ::fcntl(prise.descripteur(), F_GETFL);
  if (drapeaux < 0 || ::fcntl(prise.descripteur(), F_SETFL, drapeaux | O_NONBLOCK) != 0)
    return erreurSysteme();
  return {};
}

std::error_code accepterTcp(const PriseTcp& ecoute, std::chrono::milliseconds attente,
                            PriseTcp& connexion, AdresseIpv4& distante) {
  pollfd evenement{ecoute.descripteur(), POLLIN, 0};
  // A negative delay waits without limit and zero only checks; the count is narrowed to int for
  // poll.
  const int pret = ::poll(&evenement, 1, static_cast<int>(attente.count()));
  if (pret < 0) return erreurSysteme();
  if (pret == 0) return std::make_error_code(std::errc::timed_out);
  sockaddr_in adresse{};
  socklen_t taille = sizeof adresse;
  // accept4 sets close-on-exec and non-blocking in the same call, so the connection never exists
  // without them.
  PriseTcp prise(::accept4(ecoute.descripteur(), reinterpret_cast<sockaddr*>(&adresse), &taille,
                           SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (!prise.valide()) {
    // Une connexion abandonnée entre l'éveil et l'acceptation n'est pas une erreur.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNABORTED || errno == EINTR)
      return std::make_error_code(std::errc::timed_out);
    return erreurSysteme();
  }
  distante = octetsDe(adresse.sin_addr);
  connexion = std::move(prise);
  return {};
}

std::error_code attendrePrise(const PriseTcp& prise, bool ecriture,
                              std::chrono::milliseconds attente) {
  pollfd evenement{prise.descripteur(), static_cast<short>(ecriture ? POLLOUT : POLLIN), 0};
  for (;;) {
    // An EINTR restarts the wait with the full delay again.
    const int pret = ::poll(&evenement, 1, static_cast<int>(attente.count()));
    if (pret > 0) return {};
    if (pret == 0) return std::make_error_code(std::errc::timed_out);
    if (errno != EINTR) return erreurSysteme();
  }
}

std::vector<std::size_t> prisesPretes(std::span<const PriseTcp* const> prises,
                                      std::chrono::milliseconds attente) {
  std::vector<pollfd> evenements;
  evenements.reserve(prises.size());
  // Ranks follow the span's order; each pointer is dereferenced, so none may be null.
  for (const PriseTcp* prise : prises) evenements.push_back({prise->descripteur(), POLLIN, 0});
  std::vector<std::size_t> pretes;
  const int nombre =
      ::poll(evenements.data(), evenements.size(), static_cast<int>(attente.count()));
  // Any returned event counts, POLLHUP and POLLERR included; a timeout or a failed poll gives no
  // rank.
  for (std::size_t rang = 0; nombre > 0 && rang < evenements.size(); ++rang)
    if (evenements[rang].revents != 0) pretes.push_back(rang);
  return pretes;
}

std::error_code recevoir(const PriseTcp& prise, std::span<char> tampon, std::size_t& recus) {
  for (;;) {
    const ssize_t lus = ::recv(prise.descripteur(), tampon.data(), tampon.size(), 0);
    // Zero bytes means the peer closed; the caller tells that apart from an empty non-blocking
    // read by the error code.
    if (lus >= 0) {
      recus = static_cast<std::size_t>(lus);
      return {};
    }
    if (errno != EINTR) return erreurEntreeSortie();
  }
}

std::error_code envoyer(const PriseTcp& prise, std::span<const std::string_view> parties,
                        std::size_t& envoyes) {
  // At most 64 non-empty parts go out in one sendmsg; later parts wait for the caller's next call,
  // which sees fewer bytes sent.
  std::array<iovec, 64> zones{};
  std::size_t nombre = 0;
  for (const auto partie : parties) {
    if (partie.empty()) continue;
    if (nombre == zones.size()) break;
    zones[nombre++] = {const_cast<char*>(partie.data()), partie.size()};
  }
  envoyes = 0;
  // Only empty parts: nothing to send, success with envoyes at 0.
  if (nombre == 0) return {};
  msghdr message{};
  message.msg_iov = zones.data();
  message.msg_iovlen = nombre;
  for (;;) {
    const ssize_t ecrits = ::sendmsg(prise.descripteur(), &message, MSG_NOSIGNAL);
    if (ecrits >= 0) {
      // This may be less than the total, and the caller must resume from that offset.
      envoyes = static_cast<std::size_t>(ecrits);
      return {};
    }
    if (errno != EINTR) return erreurEntreeSortie();
  }
}

}  // namespace tandik
