/*
 * Checks device sessions, stored as JSON objects in WifiState::sessions, against a millisecond
 * clock supplied by the caller. valider_session finds a session by token and rejects it if it is
 * revoked, past expire_le_ms, idle beyond kLimitesWifi.inactiviteMaxMs, or tied to a missing or
 * inactive account; otherwise it refreshes derniere_activite_ms. sessions_actives applies the
 * expiry, revocation and idle tests without modifying anything.
 */
#include "wifi/etat/sessions_wifi.h"

#include "wifi/acces_json.h"
#include "wifi/limites_wifi.h"
#include "wifi/texte_wifi.h"

namespace tandik {
namespace {

// A session with no derniere_activite_ms counts as idle for maintenantMs itself, so it fails any
// realistic limit. A timestamp in the future gives 0.
std::int64_t inactivite(const nlohmann::json& session, std::int64_t maintenantMs) {
  const auto derniere = nombreDe(session, "derniere_activite_ms");
  if (!derniere) return maintenantMs;
  if (*derniere > static_cast<double>(maintenantMs)) return 0;
  return maintenantMs - static_cast<std::int64_t>(*derniere);
}

}  // namespace

nlohmann::json sessions_actives(const WifiState& etat, std::int64_t maintenantMs) {
  nlohmann::json actives = nlohmann::json::array();
  for (const auto& session : etat.sessions) {
    const auto expiration = nombreDe(session, "expire_le_ms");
    if (estVrai(session, "revoquee") || !expiration ||
        *expiration <= static_cast<double>(maintenantMs))
      continue;
    if (inactivite(session, maintenantMs) > kLimitesWifi.inactiviteMaxMs) continue;
    actives.push_back(session);
  }
  return actives;
}

nlohmann::json compte_public(const nlohmann::json& compte) {
  nlohmann::json copie = compte;
  // Only objects are changed; the three secret fields are set to empty strings, and are added even
  // if they were absent.
  if (copie.is_object())
    for (const char* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) copie[cle] = "";
  return copie;
}

SessionValidee valider_session(WifiState& etat, std::string_view jeton, std::int64_t maintenantMs) {
  SessionValidee resultat;
  if (jeton.empty()) {
    resultat.erreur = "Jeton de session manquant.";
    return resultat;
  }
  nlohmann::json* session = nullptr;
  // The first session whose token is a matching string wins; entries with a missing or non-string
  // token are skipped.
  for (auto& candidate : etat.sessions) {
    const auto* valeur = membre(candidate, "token");
    if (valeur && valeur->is_string() &&
        egauxTempsConstant(valeur->get_ref<const std::string&>(), jeton)) {
      session = &candidate;
      break;
    }
  }
  if (!session) {
    resultat.erreur = "Session inconnue ou expirée.";
    return resultat;
  }
  if (estVrai(*session, "revoquee")) {
    resultat.erreur = "Session révoquée par le Propriétaire.";
    return resultat;
  }
  // A missing expire_le_ms reads as 0, so that session is treated as expired and is marked
  // revoked.
  if (nombreDe(*session, "expire_le_ms").value_or(0) < static_cast<double>(maintenantMs)) {
    (*session)["revoquee"] = true;
    resultat.erreur = "Session expirée (durée maximale de 24 heures atteinte).";
    return resultat;
  }
  if (inactivite(*session, maintenantMs) > kLimitesWifi.inactiviteMaxMs) {
    (*session)["revoquee"] = true;
    resultat.erreur = "Session expirée après 5 minutes d'inactivité.";
    return resultat;
  }
  // The returned compte is a copy, whereas session points into etat.sessions.
  const nlohmann::json* compte =
      chercherParTexte(etat.comptes, "id", texteDe(*session, "compte_id"));
  if (!compte) {
    resultat.erreur = "Compte collaborateur introuvable.";
    return resultat;
  }
  if (!estVrai(*compte, "actif")) {
    (*session)["revoquee"] = true;
    resultat.erreur = "Ce compte a été révoqué par le Propriétaire.";
    return resultat;
  }
  (*session)["derniere_activite_ms"] = maintenantMs;
  resultat.session = session;
  resultat.compte = *compte;
  return resultat;
}

// Only the stored identifiant is lowercased before comparison, so the caller must pass the
// argument already lowercased.
nlohmann::json* compteParIdentifiant(WifiState& etat, std::string_view identifiantMinuscule) {
  for (auto& compte : etat.comptes)
    if (minuscules(texteDe(compte, "identifiant")) == identifiantMinuscule) return &compte;
  return nullptr;
}

}  // namespace tandik
