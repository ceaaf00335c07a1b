/*
 * Lenient readers over nlohmann::json, each going through membre, which yields null when the value
 * is not an object or lacks the key. Each typed reader then checks the member's type before
 * calling get<>, so a member of another type gives the default or an empty optional instead of a
 * type exception.
 */
#include "wifi/acces_json.h"

namespace tandik {

const nlohmann::json* membre(const nlohmann::json& objet, std::string_view cle) {
  if (!objet.is_object()) return nullptr;
  const auto trouve = objet.find(cle);
  return trouve == objet.end() ? nullptr : &*trouve;
}

std::string texteDe(const nlohmann::json& objet, std::string_view cle, std::string_view defaut) {
  const auto* valeur = membre(objet, cle);
  return valeur && valeur->is_string() ? valeur->get<std::string>() : std::string(defaut);
}

bool estVrai(const nlohmann::json& objet, std::string_view cle) {
  const auto* valeur = membre(objet, cle);
  return valeur && valeur->is_boolean() && valeur->get<bool>();
}

std::optional<double> nombreDe(const nlohmann::json& objet, std::string_view cle) {
  const auto* valeur = membre(objet, cle);
  if (!valeur || !valeur->is_number()) return std::nullopt;
  // Any JSON number, integer or float, comes back converted to double.
  return valeur->get<double>();
}

std::optional<std::uint64_t> entierNonSigneDe(const nlohmann::json& objet, std::string_view cle) {
  const auto* valeur = membre(objet, cle);
  // Floats are refused even when whole, and negative signed integers give nothing: 3 yields 3,
  // while -3 and 3.0 yield nullopt.
  if (!valeur || !valeur->is_number_integer()) return std::nullopt;
  if (valeur->is_number_unsigned()) return valeur->get<std::uint64_t>();
  const auto signe = valeur->get<std::int64_t>();
  if (signe < 0) return std::nullopt;
  return static_cast<std::uint64_t>(signe);
}

const nlohmann::json* chercherParTexte(const nlohmann::json& liste, std::string_view cle,
                                       std::string_view valeur) {
  if (!liste.is_array()) return nullptr;
  for (const auto& element : liste) {
    const auto* champ = membre(element, cle);
    if (champ && champ->is_string() && champ->get_ref<const std::string&>() == valeur)
      return &element;
  }
  return nullptr;
}

nlohmann::json* chercherParTexte(nlohmann::json& liste, std::string_view cle,
                                 std::string_view valeur) {
  // This overload reuses the const search, and the element returned belongs to the caller's
  // non-const list.
  return const_cast<nlohmann::json*>(
      chercherParTexte(static_cast<const nlohmann::json&>(liste), cle, valeur));
}

}  // namespace tandik
