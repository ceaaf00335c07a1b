/*
 * Builds HTTP/1.1 responses: a reason text per status, a header block, and JSON or text bodies.
 * The body stays in three pieces (corps, the shared milieu, fin), so enTetesReponse can size it
 * without joining them. corpsComplet joins them only when a single string is needed.
 */
#include "reponse_http.h"

namespace tandik {

std::string_view raisonStatut(int statut) {
  switch (statut) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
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
    case 429:
      return "Too Many Requests";
    // Any status not listed gets the "Internal Server Error" reason.
    default:
      return "Internal Server Error";
  }
}

std::size_t ReponseHttp::tailleCorps() const {
  return corps.size() + (milieu ? milieu->size() : 0) + fin.size();
}

std::string ReponseHttp::corpsComplet() const {
  std::string complet;
  complet.reserve(tailleCorps());
  complet.append(corps);
  if (milieu) complet.append(*milieu);
  complet.append(fin);
  return complet;
}

std::string enTetesReponse(const ReponseHttp& reponse) {
  std::string texte = "HTTP/1.1 " + std::to_string(reponse.statut) + " ";
  texte += raisonStatut(reponse.statut);
  texte += "\r\nContent-Type: " + reponse.typeContenu;
  // The length comes from tailleCorps even when sansCorps is set, so a HEAD gets the same headers
  // as the matching GET.
  texte += "\r\nContent-Length: " + std::to_string(reponse.tailleCorps());
  // Every response forbids caching and closes the connection after it.
  texte += "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
  return texte;
}

std::string jsonCompact(const nlohmann::json& valeur) {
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
