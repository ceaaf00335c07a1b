// Lecture tolérante des membres d'objets JSON venus du réseau ou du poste principal : un membre
// absent ou d'un autre type prend la valeur par défaut.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandik {

// Le membre s'il existe (l'objet peut ne pas en être un).
const nlohmann::json* membre(const nlohmann::json& objet, std::string_view cle);

std::string texteDe(const nlohmann::json& objet, std::string_view cle,
                    std::string_view defaut = "");
bool estVrai(const nlohmann::json& objet, std::string_view cle);
std::optional<double> nombreDe(const nlohmann::json& objet, std::string_view cle);
std::optional<std::uint64_t> entierNonSigneDe(const nlohmann::json& objet, std::string_view cle);

// Premier objet de la liste dont le membre texte `cle` vaut `valeur`.
const nlohmann::json* chercherParTexte(const nlohmann::json& liste, std::string_view cle,
                                       std::string_view valeur);
nlohmann::json* chercherParTexte(nlohmann::json& liste, std::string_view cle,
                                 std::string_view valeur);

// Retire de la liste chaque élément pour lequel `predicat` est vrai ; rien si ce n'est pas une
// liste.
template <class Predicat>
void retirerSi(nlohmann::json& liste, Predicat predicat) {
  if (liste.is_array()) std::erase_if(liste.get_ref<nlohmann::json::array_t&>(), predicat);
}

}  // namespace tandik
