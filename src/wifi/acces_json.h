// Lecture tolérante des membres d'objets JSON venus du réseau ou du poste principal : un membre
// absent ou d'un autre type prend la valeur par défaut.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tandik {

// Le membre s'il existe (l'objet peut ne pas en être un).
const nlohmann::json* membre(const nlohmann::json& objet, std::string_view cle);

std::string texteDe(const nlohmann::json& objet, std::string_view cle,
                    std::string_view defaut = "");
bool estVrai(const nlohmann::json& objet, std::string_view cle);
std::optional<double> nombreDe(const nlohmann::json& objet, std::string_view cle);
std::optional<std::uint64_t> entierNonSigneDe(const nlohmann::json& objet, std::string_view cle);

// Premier objet de la liste dont le membre texte `cle` vaut `valeur`.
nlohmann::json* chercherParTexte(nlohmann::json& liste, std::string_view cle,
                                 std::string_view valeur);

}  // namespace tandik
