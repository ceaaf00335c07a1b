/*
 * Builds responses. CorpsReponse holds the body as an ordered list of shared strings, with slots
 * that can be reserved and filled later. enTetesReponse writes the status line and headers, taking
 * Content-Length from the body's total size. The JSON helpers serialise a value compactly into a
 * response.
 */
#include "wifi/http/reponse_http.h"

namespace tandik {

std::string_view raisonStatut(int statut) {
  switch (statut) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 304:
      return "Not Modified";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 413:
      return "Payload Too Large";
    case 415:
      return "Unsupported Media Type";
    case 429:
      return "Too Many Requests";
    // Any status not listed above is given this phrase.
    default:
      return "Internal Server Error";
  }
}

void CorpsReponse::ajouter(std::string texte) {
  // Empty texts are never stored, so only reserved slots can be null.
  if (!texte.empty()) parties_.push_back(std::make_shared<const std::string>(std::move(texte)));
}

void CorpsReponse::ajouter(std::shared_ptr<const std::string> partage) {
  if (partage && !partage->empty()) parties_.push_back(std::move(partage));
}

std::size_t CorpsReponse::reserver() {
  parties_.emplace_back();
  // The slot holds a null pointer until remplir is called. Its index stays valid because parts are
  // only ever appended.
  return parties_.size() - 1;
}

void CorpsReponse::remplir(std::size_t rang, std::shared_ptr<const std::string> partage) {
  // at() throws std::out_of_range for a rank that was never reserved.
  parties_.at(rang) = std::move(partage);
}

std::size_t CorpsReponse::taille() const {
  std::size_t total = 0;
  for (const auto& partie : parties_)
    if (partie) total += partie->size();
  return total;
}

std::string CorpsReponse::texte() const {
  std::string complet;
  complet.reserve(taille());
  for (const auto& partie : parties_)
    if (partie) complet.append(*partie);
  return complet;
}

std::string enTetesReponse(const ReponseHttp& reponse) {
  std::string texte = "HTTP/1.1 " + std::to_string(reponse.statut) + " ";
  texte += raisonStatut(reponse.statut);
  // A 304 gets neither Content-Type nor Content-Length.
  if (reponse.statut != 304) {
    texte += "\r\nContent-Type: " + reponse.typeContenu;
    texte += "\r\nContent-Length: " + std::to_string(reponse.corps.taille());
  }
  // Extra headers come after the content headers, and always before Cache-Control and Connection,
  // which close the block.
  for (const auto& [nom, valeur] : reponse.enTetes) {
    texte += "\r\n";
    texte += nom;
    texte += ": ";
    texte += valeur;
  }
  texte += "\r\nCache-Control: no-store\r\nConnection: ";
  texte += reponse.connexionGardee ? "keep-alive" : "close";
  texte += "\r\n\r\n";
  return texte;
}

std::string jsonCompact(const nlohmann::json& valeur) {
  // No indentation and no ASCII escaping. Invalid UTF-8 is replaced with U+FFFD instead of
  // throwing.
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ReponseHttp repondre_json(int statut, const nlohmann::json& valeur) {
  return {statut, "application/json; charset=utf-8", jsonCompact(valeur)};
}

ReponseHttp reponseErreur(int statut, std::string_view message) {
  return repondre_json(statut, {{"ok", false}, {"erreur", message}});
}

ReponseHttp reponseTexte(int statut, std::string corps) {
  return {statut, "text/plain", std::move(corps)};
}

}  // namespace tandik
