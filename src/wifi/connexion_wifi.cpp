/*
 * Handles one accepted TCP connection. traiter_connexion feeds received chunks to LecteurRequete
 * while it is in EnTetes or Corps, and a response is written only when the reader ends Complete.
 * The routed response goes out as headers and body parts in one gathered send. Every exception is
 * swallowed, then the socket is closed and libererConnexion is called on the runtime.
 */
#include "wifi/connexion_wifi.h"

#include <array>
#include <string_view>
#include <vector>

#include "wifi/lecteur_requete.h"
#include "wifi/limites_wifi.h"
#include "wifi/routage.h"

namespace tandik {
namespace {

bool estAttente(const std::error_code& erreur) {
  return erreur == std::errc::operation_would_block;
}

bool lireRequete(const PriseTcp& prise, LecteurRequete& lecteur) {
  std::vector<char> tampon(kLimitesWifi.tailleMorceauLecture);
  while (lecteur.etape() == LecteurRequete::Etape::EnTetes ||
         lecteur.etape() == LecteurRequete::Etape::Corps) {
    std::size_t lus = 0;
    auto erreur = recevoir(prise, tampon, lus);
    // When the socket would block, it waits up to delaiLectureEcriture; a timeout or error falls
    // through and ends the reader.
    if (estAttente(erreur)) {
      erreur = attendrePrise(prise, false, kLimitesWifi.delaiLectureEcriture);
      if (!erreur) continue;
    }
    // A zero-byte read or any error calls terminer, and only the Complete step lets a response be
    // sent.
    if (erreur || lus == 0)
      lecteur.terminer();
    else
      lecteur.ajouter(std::string_view(tampon.data(), lus));
  }
  return lecteur.etape() == LecteurRequete::Etape::Complete;
}

// En-têtes et corps partent ensemble (pas de petit segment retenu par l'algorithme de Nagle).
bool envoyerTout(const PriseTcp& prise, std::vector<std::string_view> parties) {
  std::size_t premiere = 0;
  while (premiere < parties.size()) {
    std::size_t envoyes = 0;
    const auto reste = std::span(parties).subspan(premiere);
    auto erreur = envoyer(prise, reste, envoyes);
    if (estAttente(erreur)) {
      if (attendrePrise(prise, true, kLimitesWifi.delaiLectureEcriture)) return false;
      continue;
    }
    if (erreur) return false;
    // This drops fully sent parts and trims the partial one: with parts of 200 and 5000 bytes and
    // 1200 sent, the first is dropped and 4000 bytes of the second remain.
    while (premiere < parties.size() && envoyes >= parties[premiere].size()) {
      envoyes -= parties[premiere].size();
      ++premiere;
    }
    if (premiere < parties.size()) parties[premiere].remove_prefix(envoyes);
  }
  return true;
}

}  // namespace

void ecrire_reponse(const PriseTcp& prise, const ReponseHttp& reponse) {
  std::vector<std::string_view> parties{};
  const std::string enTetes = enTetesReponse(reponse);
  parties.push_back(enTetes);
  if (!reponse.sansCorps)
    for (const auto& partie : reponse.corps.parties()) parties.push_back(*partie);
  envoyerTout(prise, std::move(parties));
}

void traiter_connexion(const std::shared_ptr<WifiRuntime>& runtime, PriseTcp prise) noexcept {
  try {
    LecteurRequete lecteur;
    if (lireRequete(prise, lecteur))
      ecrire_reponse(prise, repartirRequete(*runtime, lecteur.requete()));
  } catch (...) {
    // La connexion est simplement fermée ; l'état partagé n'est pas touché hors du verrou.
  }
  // The socket is closed, by assigning an empty PriseTcp, before libererConnexion runs.
  prise = PriseTcp();
  runtime->libererConnexion();
}

}  // namespace tandik
