#include "wifi/serveur_wifi.h"

#include <system_error>
#include <thread>

#include "wifi/connexion_wifi.h"
#include "wifi/decouverte_adresse.h"
#include "wifi/limites_wifi.h"

namespace tandik {
namespace {

bool estBouclage(const std::string& adresse) {
  const auto octets = lireAdresseIpv4(adresse);
  return octets && (*octets)[0] == 127;
}

void lancerConnexion(const std::shared_ptr<WifiRuntime>& runtime, PriseTcp prise,
                     const AdresseIpv4& distante) {
  // Au-delà de sa part, une adresse voit sa connexion fermée aussitôt : elle n'occupe ni fil ni
  // place des autres appareils.
  if (!runtime->entrerAdresse(distante)) {
    runtime->libererConnexion();
    return;
  }
  try {
    std::thread(traiter_connexion, runtime, std::move(prise), distante).detach();
  } catch (const std::system_error&) {
    // Fil impossible à créer : la prise, remise au fil, est fermée avec lui ; les autres
    // connexions continuent.
    runtime->sortirAdresse(distante);
    runtime->libererConnexion();
  }
}

}  // namespace

void boucle_acceptation(const std::shared_ptr<WifiRuntime>& runtime, Ecoute ecoute) {
  while (runtime->actif.load()) {
    if (!runtime->reserverConnexion(kLimitesWifi.attenteSondage)) continue;
    PriseTcp prise;
    AdresseIpv4 distante{};
    const auto erreur = accepterTcp(ecoute.prise, kLimitesWifi.attenteSondage, prise, distante);
    if (erreur) {
      runtime->libererConnexion();
      if (erreur != std::errc::timed_out && erreur != std::errc::interrupted)
        std::this_thread::sleep_for(kLimitesWifi.attenteApresErreur);
      continue;
    }
    lancerConnexion(runtime, std::move(prise), distante);
  }
  ecoute.prise = PriseTcp();
  runtime->finBoucle();
}

std::optional<EchecDemarrage> lancerServeurWifi(const std::shared_ptr<WifiRuntime>& runtime,
                                                std::uint16_t portDemande) {
  // Un arrêt tout juste demandé : l'ancienne boucle rend d'abord son écoute.
  runtime->attendreFinBoucle();
  Ecoute ecoute;
  if (auto echec = ouvrirEcoute(runtime->configuration.adresseEcoute, portDemande, ecoute))
    return echec;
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
    return EchecDemarrage{EchecDemarrage::Etape::Ouverture, erreur.code()};
  }
  return std::nullopt;
}

}  // namespace tandik
