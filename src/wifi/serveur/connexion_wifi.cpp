#include "wifi/serveur/connexion_wifi.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wifi/http/decouverte_adresse.h"
#include "wifi/http/lecteur_requete.h"
#include "wifi/limites_wifi.h"
#include "wifi/serveur/routage.h"

namespace tandik {
namespace {

using Horloge = std::chrono::steady_clock;

bool estAttente(const std::error_code& erreur) {
  return erreur == std::errc::operation_would_block;
}

// Attend la prise au plus jusqu'à l'échéance, et au plus le délai d'une lecture ou écriture.
bool attendreAvant(const PriseTcp& prise, bool ecriture, Horloge::time_point echeance) {
  const auto reste =
      std::chrono::duration_cast<std::chrono::milliseconds>(echeance - Horloge::now());
  if (reste.count() <= 0) return false;
  const auto attente =
      std::min<std::chrono::milliseconds>(reste, kLimitesWifi.delaiLectureEcriture);
  return !attendrePrise(prise, ecriture, attente);
}

// Le client veut garder la connexion et son corps a été lu en entier.
bool reutilisable(const RequeteHttp& requete) {
  return requete.connexionPersistante && !requete.corpsTropGrand;
}

// Réponse à une requête lue, et si la connexion peut servir à la suivante.
struct Echange {
  ReponseHttp reponse;
  bool connexionReutilisable = false;
};

// Lit la requête entière avant l'échéance ; dès les en-têtes, un refus est rendu sans lire le
// corps (la connexion est alors fermée : ses octets ne peuvent pas être pris pour une requête), un
// corps inutile est lu sans être gardé, et un gros corps attend sa place dans le budget des gros
// corps (gardée jusqu'à ce que la réponse soit prête).
std::optional<Echange> lireRequete(WifiRuntime& runtime, const PriseTcp& prise,
                                   LecteurRequete& lecteur, const RequeteHttp& connexion,
                                   Horloge::time_point echeance) {
  std::vector<char> tampon(kLimitesWifi.tailleMorceauLecture);
  bool enTetesVerifies = false;
  std::optional<ReservationCorps> reservation;
  while (lecteur.etape() != LecteurRequete::Etape::Rejetee) {
    if (lecteur.etape() != LecteurRequete::Etape::EnTetes && !enTetesVerifies) {
      enTetesVerifies = true;
      RequeteHttp enTetes = lecteur.requete();
      enTetes.adresseDistante = connexion.adresseDistante;
      enTetes.adresseLocale = connexion.adresseLocale;
      if (auto refus = refusAvantCorps(runtime, enTetes)) return Echange{std::move(*refus)};
      const std::size_t longueur = enTetes.longueurAnnoncee;
      if (!corpsAttendu(enTetes)) {
        lecteur.ignorerCorps();
      } else if (longueur > kLimitesWifi.tailleMaxCorpsAcces) {
        if (!runtime.grosCorps.reserver(longueur, echeance)) return std::nullopt;
        reservation.emplace(runtime.grosCorps, longueur);
      }
    }
    if (lecteur.etape() == LecteurRequete::Etape::Complete) {
      RequeteHttp requete = lecteur.prendreRequete();
      requete.adresseDistante = connexion.adresseDistante;
      requete.adresseLocale = connexion.adresseLocale;
      return Echange{repartirRequete(runtime, requete), reutilisable(requete)};
    }
    std::size_t lus = 0;
    const auto erreur = recevoir(prise, tampon, lus);
    if (estAttente(erreur)) {
      if (!attendreAvant(prise, false, echeance)) lecteur.terminer();
      continue;
    }
    if (erreur || lus == 0)
      lecteur.terminer();
    else
      lecteur.ajouter(std::string_view(tampon.data(), lus));
  }
  return std::nullopt;
}

// En-têtes et corps partent ensemble (pas de petit segment retenu par l'algorithme de Nagle).
// Un lecteur trop lent (moins que le débit minimal) est abandonné.
bool envoyerTout(const PriseTcp& prise, std::vector<std::string_view> parties) {
  std::size_t total = 0;
  for (const auto partie : parties) total += partie.size();
  const auto echeance = Horloge::now() + kLimitesWifi.delaiRequete +
                        std::chrono::seconds(total / kLimitesWifi.debitMinimalReponse);
  std::size_t premiere = 0;
  while (premiere < parties.size()) {
    std::size_t envoyes = 0;
    const auto erreur = envoyer(prise, std::span(parties).subspan(premiere), envoyes);
    if (estAttente(erreur)) {
      if (!attendreAvant(prise, true, echeance)) return false;
      continue;
    }
    if (erreur) return false;
    while (premiere < parties.size() && envoyes >= parties[premiere].size()) {
      envoyes -= parties[premiere].size();
      ++premiere;
    }
    if (premiere < parties.size()) parties[premiere].remove_prefix(envoyes);
  }
  return true;
}

// En-têtes puis morceaux du corps, tels qu'ils partent sur la prise.
std::vector<std::string_view> partiesReponse(const std::string& enTetes,
                                             const ReponseHttp& reponse) {
  std::vector<std::string_view> parties{enTetes};
  if (!reponse.sansCorps)
    for (const auto& partie : reponse.corps.parties())
      if (partie) parties.emplace_back(*partie);
  return parties;
}

// Gardée pour la requête suivante : connexion réutilisable, plafond de requêtes non atteint,
// serveur toujours en marche.
bool garderApres(const WifiRuntime& runtime, const ConnexionOuverte& connexion,
                 bool connexionReutilisable) {
  return connexionReutilisable &&
         connexion.requetesServies < runtime.configuration.requetesParConnexion &&
         runtime.actif.load();
}

// Adresses de la connexion, telles que les routes les lisent.
void adresserRequete(RequeteHttp& requete, ConnexionOuverte& connexion) {
  if (connexion.texteDistante.empty()) {
    connexion.texteDistante = texteAdresse(connexion.distante);
    AdresseIpv4 locale{};
    if (!adresseLocale(connexion.prise, locale)) connexion.texteLocale = texteAdresse(locale);
  }
  requete.adresseDistante = connexion.texteDistante;
  requete.adresseLocale = connexion.texteLocale;
}

// Un essai de lecture et un d'écriture, sans attente ; voir servir_sur_place.
IssueSurPlace essayerSurPlace(WifiRuntime& runtime, ConnexionOuverte& connexion) {
  // La boucle est seule à servir sur place : son tampon sert à toutes les requêtes.
  thread_local std::vector<char> tampon(kLimitesWifi.tailleMorceauLecture);
  std::size_t lus = 0;
  const auto erreur = recevoir(connexion.prise, tampon, lus);
  if (estAttente(erreur)) return IssueSurPlace::Servie;
  if (erreur || lus == 0) return IssueSurPlace::Fermee;
  connexion.dejaLu.assign(tampon.data(), lus);
  LecteurRequete lecteur;
  lecteur.ajouter(connexion.dejaLu);
  if (lecteur.etape() != LecteurRequete::Etape::Corps &&
      lecteur.etape() != LecteurRequete::Etape::Complete)
    return IssueSurPlace::AConfier;
  // Une longueur illisible ou un corps à jeter : le fil s'en charge (et ferme au besoin). Le
  // reste des refus passe par la route, comme pour un fil.
  const RequeteHttp& enTetes = lecteur.requete();
  if (!servieSurPlace(enTetes) || enTetes.longueurInvalide || enTetes.longueurAnnoncee > 0)
    return IssueSurPlace::AConfier;
  lecteur.ignorerCorps();
  if (lecteur.etape() != LecteurRequete::Etape::Complete) return IssueSurPlace::AConfier;
  RequeteHttp requete = lecteur.prendreRequete();
  if (!lecteur.prendreReste().empty()) return IssueSurPlace::AConfier;
  adresserRequete(requete, connexion);
  ReponseHttp reponse = repartirRequete(runtime, requete);
  ++connexion.requetesServies;
  const bool garder = garderApres(runtime, connexion, reutilisable(requete));
  reponse.connexionGardee = garder;
  const std::string texteEnTetes = enTetesReponse(reponse);
  const auto parties = partiesReponse(texteEnTetes, reponse);
  std::size_t total = 0;
  for (const auto partie : parties) total += partie.size();
  std::size_t envoyes = 0;
  if (envoyer(connexion.prise, parties, envoyes) || envoyes != total || !garder)
    return IssueSurPlace::Fermee;
  connexion.dejaLu.clear();
  connexion.echeance = Horloge::now() + runtime.configuration.delaiInactivite;
  return IssueSurPlace::Servie;
}

}  // namespace

bool ecrire_reponse(const PriseTcp& prise, const ReponseHttp& reponse) {
  const std::string enTetes = enTetesReponse(reponse);
  return envoyerTout(prise, partiesReponse(enTetes, reponse));
}

IssueSurPlace servir_sur_place(WifiRuntime& runtime, ConnexionOuverte& connexion) noexcept {
  try {
    return essayerSurPlace(runtime, connexion);
  } catch (...) {
    // Comme pour un fil : seule cette connexion est fermée, la boucle continue.
    return IssueSurPlace::Fermee;
  }
}

void traiter_connexion(const std::shared_ptr<WifiRuntime>& runtime,
                       ConnexionOuverte connexion) noexcept {
  const AdresseIpv4 distante = connexion.distante;
  try {
    RequeteHttp adresses;
    adresserRequete(adresses, connexion);
    std::string reste = std::exchange(connexion.dejaLu, {});
    for (;;) {
      LecteurRequete lecteur;
      if (!reste.empty()) lecteur.ajouter(reste);
      auto echange = lireRequete(*runtime, connexion.prise, lecteur, adresses, connexion.echeance);
      if (!echange) break;
      ++connexion.requetesServies;
      const bool garder = garderApres(*runtime, connexion, echange->connexionReutilisable);
      echange->reponse.connexionGardee = garder;
      if (!ecrire_reponse(connexion.prise, echange->reponse) || !garder) break;
      reste = lecteur.prendreReste();
      connexion.echeance = Horloge::now() + kLimitesWifi.delaiRequete;
      // La requête suivante, déjà là ou tout près, est servie par ce fil ; sinon la connexion
      // attend sans fil, au plus le délai d'inactivité.
      if (!reste.empty() ||
          !attendrePrise(connexion.prise, false, kLimitesWifi.attenteRequeteSuivante))
        continue;
      connexion.echeance = Horloge::now() + runtime->configuration.delaiInactivite;
      if (runtime->connexionsGardees.rendre(connexion)) return;
      break;
    }
  } catch (...) {
    // La connexion est simplement fermée ; l'état partagé n'est pas touché hors du verrou.
  }
  connexion.prise = PriseTcp();
  runtime->sortirAdresse(distante);
  runtime->libererConnexion();
}

}  // namespace tandik
