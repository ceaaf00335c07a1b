#include "serveur_wifi.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "connexion_wifi.h"
#include "decouverte_adresse.h"
#include "registre_commandes.h"

namespace tandik {
namespace {

using namespace std::chrono_literals;

// Attente entre deux examens de l'écoute : un arrêt est ainsi remarqué en 30 ms au plus.
constexpr auto kAttenteSondage = 30ms;
constexpr auto kAttenteApresErreur = 60ms;

bool estBouclage(const std::string& adresse) {
  in_addr valeur{};
  return ::inet_pton(AF_INET, adresse.c_str(), &valeur) == 1 && (ntohl(valeur.s_addr) >> 24) == 127;
}

void lancerConnexion(const std::shared_ptr<WifiRuntime>& runtime, PriseTcp prise) {
  try {
    std::thread(traiter_connexion, runtime, std::move(prise)).detach();
  } catch (const std::system_error&) {
    // Fil impossible à créer : la prise, remise au fil, est fermée avec lui ; les autres
    // connexions continuent.
    runtime->libererConnexion();
  }
}

}  // namespace

void boucle_acceptation(std::shared_ptr<WifiRuntime> runtime, Ecoute ecoute) {
  while (runtime->actif.load()) {
    if (!runtime->reserverConnexion(kAttenteSondage)) continue;
    pollfd attente{ecoute.prise.descripteur(), POLLIN, 0};
    const int pret = ::poll(&attente, 1, static_cast<int>(kAttenteSondage.count()));
    PriseTcp prise(pret > 0 ? ::accept4(ecoute.prise.descripteur(), nullptr, nullptr, SOCK_CLOEXEC)
                            : -1);
    if (!prise.valide()) {
      runtime->libererConnexion();
      const bool rienEnAttente =
          pret == 0 || (pret > 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
      if (!rienEnAttente && errno != EINTR) std::this_thread::sleep_for(kAttenteApresErreur);
      continue;
    }
    lancerConnexion(runtime, std::move(prise));
  }
  ecoute.prise = PriseTcp();
  runtime->finBoucle();
}

void lancerServeurWifi(const std::shared_ptr<WifiRuntime>& runtime, std::uint16_t portDemande) {
  // Un arrêt tout juste demandé : l'ancienne boucle rend d'abord son écoute.
  runtime->attendreFinBoucle();
  Ecoute ecoute = ouvrirEcoute(runtime->configuration.adresseEcoute, portDemande);
  const std::string adresse = estBouclage(runtime->configuration.adresseEcoute)
                                  ? runtime->configuration.adresseEcoute
                                  : decouvrirAdresseLan();
  {
    std::lock_guard verrou(runtime->verrou);
    runtime->etat.ip = adresse;
    runtime->etat.port = ecoute.port;
  }
  runtime->debutBoucle();
  runtime->actif.store(true);
  try {
    std::thread(boucle_acceptation, runtime, std::move(ecoute)).detach();
  } catch (const std::system_error& erreur) {
    runtime->actif.store(false);
    runtime->finBoucle();
    throw ErreurCommande("Impossible d'ouvrir le port Wi-Fi local : " +
                         descriptionErreur(erreur.code().value()));
  }
}

}  // namespace tandik
