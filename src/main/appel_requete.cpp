/*
 * Checks and runs commands that the page sends over HTTP with one long text argument in the body.
 * preparerAppel validates the request before the body is read. CorpsAppel gathers the body piece
 * by piece under a size limit. executerAppel places the gathered text under the body parameter and
 * hands the call to the registry.
 */
#include "main/appel_requete.h"

#include <algorithm>

namespace tandik {
namespace {

// Comparaison en temps constant : la durée ne dit rien du nombre de caractères justes.
bool jetonsEgaux(std::string_view recu, std::string_view attendu) {
  // An empty expected token rejects everything, so an unset token never matches an empty one. A
  // length mismatch returns early and reveals only the length.
  if (recu.size() != attendu.size() || attendu.empty()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < attendu.size(); ++i)
    difference |= static_cast<unsigned char>(recu[i] ^ attendu[i]);
  return difference == 0;
}

std::string libelleTaille(std::size_t octets) {
  // Integer division rounds down, so 1.5 MiB is shown as "1 Mo".
  return std::to_string(octets / (std::size_t{1024} * 1024)) + "\u00a0Mo";
}

bool vientDeLHote(const RequeteAppel& requete) {
  // When Origin is present it alone decides, and a good referrer cannot rescue a wrong Origin.
  if (requete.origine) return *requete.origine == kOrigineHote;
  return requete.referent && requete.referent->starts_with(kPrefixeHote);
}

}  // namespace

AppelPrepare preparerAppel(const RequeteAppel& requete, std::string_view jetonAttendu,
                           const RegistreCommandes& registre) {
  // Every failed check raises the same message, so the caller cannot tell which check failed.
  if (requete.methode != "POST" || !vientDeLHote(requete) || !requete.jeton ||
      !jetonsEgaux(*requete.jeton, jetonAttendu) || !requete.chemin.starts_with(kCheminAppels))
    throw ErreurCommande(kMessagePageEtrangere);
  std::string commande(requete.chemin.substr(kCheminAppels.size()));
  // Only commands registered with a long text parameter accept a body; the call returns that
  // parameter's name.
  const auto parametre = registre.parametreTexteLong(commande);
  if (!parametre)
    throw ErreurCommande("Commande refusée : « " + commande +
                         " » ne reçoit pas d'argument en corps de requête.");
  nlohmann::json arguments = nlohmann::json::object();
  if (requete.autresArguments) {
    // Parsing does not throw here: invalid JSON produces a discarded value, which is not an object
    // and is rejected just below.
    arguments = nlohmann::json::parse(*requete.autresArguments, nullptr, false);
    // Comme par le pont : texte, nombre, booléen ou nul, jamais l'argument du corps.
    if (!arguments.is_object() || arguments.contains(*parametre) ||
        !std::ranges::all_of(arguments, &nlohmann::json::is_primitive))
      throw ErreurCommande("Appel de commande mal formé.");
  }
  return {std::move(commande), *parametre, std::move(arguments)};
}

void CorpsAppel::refuserAuDela(std::size_t taille) const {
  if (taille > tailleMax_)
    throw ErreurCommande("Argument trop volumineux pour la commande « " + commande_ +
                         " » : " + libelleTaille(tailleMax_) + " au plus.");
}

CorpsAppel::CorpsAppel(std::string commande, std::optional<std::size_t> tailleAnnoncee,
                       std::size_t tailleMax)
    : commande_(std::move(commande)), tailleMax_(tailleMax) {
  // La taille annoncée n'est qu'une indication : la borne est vérifiée à chaque morceau.
  if (tailleAnnoncee) refuserAuDela(*tailleAnnoncee);
}

void CorpsAppel::ajouter(std::string morceau) {
  // The limit is checked before anything is added, so a refused piece leaves the size and the
  // stored pieces unchanged.
  refuserAuDela(taille_ + morceau.size());
  taille_ += morceau.size();
  morceaux_.push_back(std::move(morceau));
}

std::string CorpsAppel::reunir() {
  std::string texte;
  // A single piece that already has room for kMargeCorpsAppel beyond the body is moved instead of
  // copied.
  if (morceaux_.size() == 1 && morceaux_.front().capacity() >= taille_ + kMargeCorpsAppel) {
    texte = std::move(morceaux_.front());
  } else {
    texte.reserve(taille_ + kMargeCorpsAppel);
    for (const std::string& morceau : morceaux_) texte += morceau;
  }
  // Resetting the state makes a later reunir return an empty text.
  morceaux_.clear();
  taille_ = 0;
  return texte;
}

ResultatCommande executerAppel(const RegistreCommandes& registre, AppelPrepare appel,
                               std::string corps) {
  appel.arguments[appel.parametreCorps] = std::move(corps);
  return registre.executer(appel.commande, std::move(appel.arguments));
}

}  // namespace tandik
