#include "wifi/serveur/serveur_wifi.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <system_error>
#include <thread>
#include <vector>

#include "wifi/http/decouverte_adresse.h"
#include "wifi/limites_wifi.h"
#include "wifi/serveur/connexion_wifi.h"

namespace tandik {
namespace {

using Horloge = std::chrono::steady_clock;

bool estBouclage(const std::string& adresse) {
  const auto octets = lireAdresseIpv4(adresse);
  return octets && (*octets)[0] == 127;
}

std::string adresseAnnoncee(const ConfigurationWifi& configuration) {
  if (!configuration.nomAnnonce.empty()) return configuration.nomAnnonce;
  if (estBouclage(configuration.adresseEcoute)) return configuration.adresseEcoute;
  return decouvrirAdresseLan();
}

void fermer(WifiRuntime& runtime, const AdresseIpv4& distante) {
  runtime.sortirAdresse(distante);
  runtime.libererConnexion();
}

// Connexion muette qui cède sa place : la plus ancienne de l'adresse qui en tient le plus (à
// égalité, celle dont la plus ancienne l'est le plus). Les muettes sont rangées par ancienneté.
std::vector<ConnexionOuverte>::iterator muetteACeder(std::vector<ConnexionOuverte>& muettes) {
  std::map<AdresseIpv4, std::size_t> nombres;
  for (const auto& muette : muettes) ++nombres[muette.distante];
  auto choisie = muettes.end();
  for (auto muette = muettes.begin(); muette != muettes.end(); ++muette)
    if (choisie == muettes.end() || nombres[muette->distante] > nombres[choisie->distante])
      choisie = muette;
  return choisie;
}

// Au-delà de sa part, une adresse voit sa connexion fermée aussitôt.
void accepter(WifiRuntime& runtime, const PriseTcp& ecoute,
              std::vector<ConnexionOuverte>& muettes) {
  // Toutes les places prises : un nouveau venu passe avant une connexion qui n'a rien dit (elle
  // est fermée) ; sans connexion muette, l'acceptation attend qu'une place se libère.
  if (!runtime.reserverConnexion(std::chrono::milliseconds(0))) {
    if (!muettes.empty()) {
      const auto cedee = muetteACeder(muettes);
      fermer(runtime, cedee->distante);
      muettes.erase(cedee);
    }
    if (!runtime.reserverConnexion(kLimitesWifi.attenteSondage)) return;
  }
  PriseTcp prise;
  AdresseIpv4 distante{};
  const auto erreur = accepterTcp(ecoute, std::chrono::milliseconds(0), prise, distante);
  if (erreur) {
    runtime.libererConnexion();
    if (erreur != std::errc::timed_out && erreur != std::errc::interrupted)
      std::this_thread::sleep_for(kLimitesWifi.attenteApresErreur);
    return;
  }
  if (!runtime.entrerAdresse(distante)) {
    runtime.libererConnexion();
    return;
  }
  muettes.push_back(
      {std::move(prise), distante, Horloge::now() + kLimitesWifi.delaiRequete, 0, {}, {}, {}});
}

// Une connexion qui a parlé passe à un fil ; sans fil possible, elle est fermée et les autres
// continuent. Une connexion neuve doit avoir envoyé sa requête entière dans le délai compté depuis
// l'acceptation ; une connexion gardée, dans le même délai compté depuis son réveil.
void confier(const std::shared_ptr<WifiRuntime>& runtime, ConnexionOuverte connexion) {
  const AdresseIpv4 distante = connexion.distante;
  if (connexion.requetesServies > 0)
    connexion.echeance = Horloge::now() + kLimitesWifi.delaiRequete;
  try {
    runtime->travailleurs.confier(
        [runtime, ouverte = std::make_shared<ConnexionOuverte>(std::move(connexion))]() mutable {
          traiter_connexion(runtime, std::move(*ouverte));
        });
  } catch (const std::system_error&) {
    fermer(*runtime, distante);
  }
}

}  // namespace

void boucle_acceptation(const std::shared_ptr<WifiRuntime>& runtime, Ecoute ecoute) {
  std::vector<ConnexionOuverte> muettes;
  runtime->connexionsGardees.ouvrir();
  while (runtime->actif.load()) {
    for (auto& gardee : runtime->connexionsGardees.prendre()) muettes.push_back(std::move(gardee));
    std::vector<const PriseTcp*> prises{&ecoute.prise};
    for (const auto& muette : muettes) prises.push_back(&muette.prise);
    const auto pretes = prisesPretes(prises, kLimitesWifi.attenteSondage);
    // Des rangs les plus hauts aux plus bas : chaque retrait laisse les suivants à leur place.
    for (auto rang = pretes.rbegin(); rang != pretes.rend() && *rang > 0; ++rang) {
      auto& prete = muettes[*rang - 1];
      const auto issue = servir_sur_place(*runtime, prete);
      if (issue == IssueSurPlace::Servie) continue;
      if (issue == IssueSurPlace::AConfier)
        confier(runtime, std::move(prete));
      else
        fermer(*runtime, prete.distante);
      muettes.erase(muettes.begin() + static_cast<std::ptrdiff_t>(*rang - 1));
    }
    const auto maintenant = Horloge::now();
    std::erase_if(muettes, [&](const ConnexionOuverte& muette) {
      if (muette.echeance > maintenant) return false;
      fermer(*runtime, muette.distante);
      return true;
    });
    if (!pretes.empty() && pretes.front() == 0) accepter(*runtime, ecoute.prise, muettes);
  }
  for (auto& gardee : runtime->connexionsGardees.fermer()) muettes.push_back(std::move(gardee));
  for (const auto& muette : muettes) fermer(*runtime, muette.distante);
  muettes.clear();
  ecoute.prise = PriseTcp();
  runtime->finBoucle();
}

std::optional<EchecDemarrage> lancerServeurWifi(const std::shared_ptr<WifiRuntime>& runtime,
                                                std::uint16_t portDemande) {
  // Un arrêt tout juste demandé : l'ancienne boucle rend d'abord son écoute.
  runtime->attendreFinBoucle();
  const ConfigurationWifi& configuration = runtime->configuration;
  Ecoute ecoute;
  const std::uint16_t premierPort =
      configuration.portImpose != 0 ? configuration.portImpose : portDemande;
  if (auto echec = ouvrirEcoute(configuration.adresseEcoute, premierPort, ecoute)) return echec;
  const std::string adresse = adresseAnnoncee(configuration);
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
