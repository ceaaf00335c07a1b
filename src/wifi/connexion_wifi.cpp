#include "connexion_wifi.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>

#include <array>
#include <cerrno>
#include <string_view>

#include "lecteur_requete.h"
#include "routage.h"

namespace tandik {
namespace {

void reglerPrise(const PriseTcp& prise) {
  const int drapeaux = ::fcntl(prise.descripteur(), F_GETFL);
  if (drapeaux >= 0) ::fcntl(prise.descripteur(), F_SETFL, drapeaux & ~O_NONBLOCK);
  const timeval delai{kDelaiLectureEcritureSecondes, 0};
  ::setsockopt(prise.descripteur(), SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
  ::setsockopt(prise.descripteur(), SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
}

bool lireRequete(const PriseTcp& prise, LecteurRequete& lecteur) {
  std::array<char, 4096> tampon;
  while (lecteur.etape() == LecteurRequete::Etape::EnTetes ||
         lecteur.etape() == LecteurRequete::Etape::Corps) {
    const ssize_t lus = ::recv(prise.descripteur(), tampon.data(), tampon.size(), 0);
    if (lus < 0 && errno == EINTR) continue;
    if (lus <= 0)
      lecteur.terminer();
    else
      lecteur.ajouter(std::string_view(tampon.data(), static_cast<std::size_t>(lus)));
  }
  return lecteur.etape() == LecteurRequete::Etape::Complete;
}

// En-têtes et corps partent d'un seul appel (pas de petit segment retenu par l'algorithme de
// Nagle) ; MSG_NOSIGNAL : un appareil qui ferme trop tôt ne doit pas arrêter le processus.
bool envoyerTout(const PriseTcp& prise, std::array<std::string_view, 4> parties) {
  std::size_t premiere = 0;
  while (premiere < parties.size()) {
    std::array<iovec, 4> zones{};
    std::size_t nombre = 0;
    for (std::size_t i = premiere; i < parties.size(); ++i)
      zones[nombre++] = {const_cast<char*>(parties[i].data()), parties[i].size()};
    msghdr message{};
    message.msg_iov = zones.data();
    message.msg_iovlen = nombre;
    const ssize_t ecrits = ::sendmsg(prise.descripteur(), &message, MSG_NOSIGNAL);
    if (ecrits < 0 && errno == EINTR) continue;
    if (ecrits < 0) return false;
    auto reste = static_cast<std::size_t>(ecrits);
    while (premiere < parties.size() && reste >= parties[premiere].size()) {
      reste -= parties[premiere].size();
      ++premiere;
    }
    if (premiere < parties.size()) parties[premiere].remove_prefix(reste);
    if (ecrits == 0 && premiere < parties.size()) return false;
  }
  return true;
}

}  // namespace

void ecrire_reponse(const PriseTcp& prise, const ReponseHttp& reponse) {
  const std::string enTetes = enTetesReponse(reponse);
  if (reponse.sansCorps)
    envoyerTout(prise, {enTetes, {}, {}, {}});
  else
    envoyerTout(prise, {enTetes, reponse.corps,
                        reponse.milieu ? std::string_view(*reponse.milieu) : std::string_view(),
                        reponse.fin});
}

void traiter_connexion(std::shared_ptr<WifiRuntime> runtime, PriseTcp prise) noexcept {
  try {
    reglerPrise(prise);
    LecteurRequete lecteur;
    if (lireRequete(prise, lecteur))
      ecrire_reponse(prise, repartirRequete(*runtime, lecteur.requete()));
  } catch (...) {
    // La connexion est simplement fermée ; l'état partagé n'est pas touché hors du verrou.
  }
  prise = PriseTcp();
  runtime->libererConnexion();
}

}  // namespace tandik
