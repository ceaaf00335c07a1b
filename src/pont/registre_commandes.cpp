/*
 * Keeps named commands in a map and guards their execution. executer finds the command, requires
 * an object of arguments and checks that each declared parameter is present and of its type. It
 * then runs the callback and turns any other std::exception into ErreurCommande, so callers catch
 * a single error type. parametreTexteLong and commandesTexteLong report which commands take a
 * TexteLong argument.
 */
#include "pont/registre_commandes.h"

namespace tandik {
namespace {

// This wording goes into the error message, and TexteLong reads like Texte because both must be
// JSON strings.
const char* libelleType(TypeArgument type) {
  switch (type) {
    case TypeArgument::Texte:
    case TypeArgument::TexteLong:
      return "un texte";
    case TypeArgument::Booleen:
      return "un booléen";
    case TypeArgument::Entier16:
      return "un entier de 0 à 65535";
  }
  return "";
}

bool estDuType(const nlohmann::json& valeur, TypeArgument type) {
  switch (type) {
    case TypeArgument::Texte:
    case TypeArgument::TexteLong:
      return valeur.is_string();
    case TypeArgument::Booleen:
      return valeur.is_boolean();
    case TypeArgument::Entier16:
      // Any JSON number that is a whole value from 0 to 65535 passes: 443 and 443.0 are accepted,
      // while 443.5, -1 and 70000 are refused.
      if (valeur.is_number_unsigned()) return valeur.get<std::uint64_t>() <= 65535;
      if (valeur.is_number_integer()) {
        const auto n = valeur.get<std::int64_t>();
        return n >= 0 && n <= 65535;
      }
      if (valeur.is_number_float()) {
        // The range test runs before the int64 cast, so the cast only ever sees values from 0 to
        // 65535.
        const double d = valeur.get<double>();
        return d >= 0 && d <= 65535 && d == static_cast<double>(static_cast<std::int64_t>(d));
      }
      return false;
  }
  return false;
}

}  // namespace

void RegistreCommandes::enregistrer(DefinitionCommande definition) {
  // The name is copied before the definition is moved into the map, and registering an existing
  // name replaces the earlier definition.
  const std::string nom = definition.nom;
  commandes_.insert_or_assign(nom, std::move(definition));
}

bool RegistreCommandes::contient(const std::string& nom) const { return commandes_.count(nom) > 0; }

std::optional<std::string> RegistreCommandes::parametreTexteLong(const std::string& nom) const {
  const auto trouvee = commandes_.find(nom);
  if (trouvee == commandes_.end()) return std::nullopt;
  for (const ParametreCommande& parametre : trouvee->second.parametres)
    if (parametre.type == TypeArgument::TexteLong) return parametre.nom;
  return std::nullopt;
}

std::map<std::string, std::string> RegistreCommandes::commandesTexteLong() const {
  std::map<std::string, std::string> commandes;
  for (const auto& [nom, definition] : commandes_)
    if (auto parametre = parametreTexteLong(nom)) commandes.emplace(nom, std::move(*parametre));
  return commandes;
}

ResultatCommande RegistreCommandes::executer(const std::string& nom,
                                             nlohmann::json arguments) const {
  const auto trouvee = commandes_.find(nom);
  if (trouvee == commandes_.end()) throw ErreurCommande("Commande inconnue : « " + nom + " »");
  const DefinitionCommande& commande = trouvee->second;
  if (!arguments.is_object())
    throw ErreurCommande("Arguments invalides pour la commande « " + nom +
                         " » : un objet d'arguments nommés est attendu");
  // Only declared parameters are checked, so extra members of the object reach the callback
  // unchecked.
  for (const ParametreCommande& parametre : commande.parametres) {
    const auto valeur = arguments.find(parametre.nom);
    if (valeur == arguments.end())
      throw ErreurCommande("Argument manquant pour la commande « " + nom + " » : « " +
                           parametre.nom + " »");
    if (!estDuType(*valeur, parametre.type))
      throw ErreurCommande("Argument invalide pour la commande « " + nom + " » : « " +
                           parametre.nom + " » doit être " + libelleType(parametre.type));
  }
  try {
    return commande.executer(arguments);
  } catch (const ErreurCommande&) {
    throw;
  } catch (const std::exception& erreur) {
    throw ErreurCommande(std::string("Erreur interne de la commande « ") + nom +
                         " » : " + erreur.what());
  }
}

}  // namespace tandik
