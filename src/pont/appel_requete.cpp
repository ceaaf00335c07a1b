/*
 * Checks an HTTP call from the page before its body is read, then collects the body and runs the
 * command. preparerAppel refuses anything that is not a POST from the host, with the expected
 * token, on the calls path, and keeps the command name, its long-text parameter and the other
 * arguments. CorpsAppel gathers the body in pieces under a size cap, and executerAppel puts the
 * text under that parameter and runs the command.
 */
#include "pont/appel_requete.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tandik {
namespace {

// Comparaison en temps constant : la durée ne dit rien du nombre de caractères justes.
bool jetonsEgaux(std::string_view recu, std::string_view attendu) {
  // A size mismatch returns at once, and an empty expected token matches no input.
  if (recu.size() != attendu.size() || attendu.empty()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < attendu.size(); ++i)
    difference |= static_cast<unsigned char>(recu[i] ^ attendu[i]);
  return difference == 0;
}

std::string libelleTaille(std::size_t octets) {
  // Counts whole mebibytes rounded down: 3145728 gives "3 Mo" with a non-breaking space.
  return std::to_string(octets / (std::size_t{1024} * 1024)) + "\u00a0Mo";
}

bool vientDeLHote(const RequeteAppel& requete) {
  // A sent Origin decides alone and must match exactly; only without it does the Referer prefix
  // count.
  if (requete.origine) return *requete.origine == kOrigineHote;
  return requete.referent && requete.referent->starts_with(kPrefixeHote);
}

}  // namespace

AppelPrepare preparerAppel(const RequeteAppel& requete, std::string_view jetonAttendu,
                           const RegistreCommandes& registre) {
  if (requete.methode != "POST" || !vientDeLHote(requete) || !requete.jeton ||
      !jetonsEgaux(*requete.jeton, jetonAttendu) || !requete.chemin.starts_with(kCheminAppels))
    throw ErreurCommande(kMessagePageEtrangere);
  std::string commande(requete.chemin.substr(kCheminAppels.size()));
  const auto parametre = registre.parametreTexteLong(commande);
  if (!parametre)
    throw ErreurCommande("Commande refusée : « " + commande +
                         " » ne reçoit pas d'argument en corps de requête.");
  nlohmann::json arguments = nlohmann::json::object();
  if (requete.autresArguments) {
    // Parsing without exceptions yields a discarded value on bad JSON, which then fails is_object
    // below.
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

// Returns the declared length times three, or 0 when it is absent, not all digits or would
// overflow: "1000" gives 3000, "12a" gives 0.
std::size_t estimationCorps(std::optional<std::string_view> longueurTexte) {
  std::size_t longueur = 0;
  if (!longueurTexte) return 0;
  const char* fin = longueurTexte->data() + longueurTexte->size();
  const auto [position, erreur] = std::from_chars(longueurTexte->data(), fin, longueur);
  if (erreur != std::errc() || position != fin ||
      longueur > std::numeric_limits<std::size_t>::max() / 3)
    return 0;
  return longueur * 3;
}

CorpsAppel::CorpsAppel(std::string commande, std::size_t estimation, std::size_t tailleMax)
    : commande_(std::move(commande)), tailleMax_(tailleMax) {
  // The reservation is capped at tailleMax_ plus the margin, so a large announced length cannot
  // reserve more.
  texte_.reserve(std::min(estimation, tailleMax_) + kMargeCorpsAppel);
}

void CorpsAppel::ajouter(std::string_view morceau) {
  // Checked before appending, so texte_ never grows past tailleMax_.
  refuserAuDela(texte_.size() + morceau.size());
  texte_.append(morceau);
}

std::string CorpsAppel::reunir() {
  texte_.reserve(texte_.size() + kMargeCorpsAppel);
  return std::move(texte_);
}

ResultatCommande executerAppel(const RegistreCommandes& registre, AppelPrepare appel,
                               std::string corps) {
  // preparerAppel refused arguments that already held this name, so nothing is overwritten.
  appel.arguments[appel.parametreCorps] = std::move(corps);
  return registre.executer(appel.commande, std::move(appel.arguments));
}

}  // namespace tandik
