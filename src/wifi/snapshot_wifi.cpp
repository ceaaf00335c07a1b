/*
 * Applies a snapshot from the main station to a WifiState. Each member of the snapshot is taken
 * only when it is present with the expected JSON type; otherwise the current value stays. Accounts
 * and invitations are skipped while their local "modified" flags are set, and replacing accounts
 * revokes sessions whose account is gone or inactive. New tables keep only array members, and the
 * queued mutations are replayed on them through rejouer before they replace the old ones. The
 * revision advances on every call, whatever the snapshot holds.
 */
#include "wifi/snapshot_wifi.h"

#include "wifi/acces_json.h"

namespace tandik {
namespace {

// The string is moved out of the snapshot, which appliquer_snapshot owns by value. A missing or
// non-string member leaves the target unchanged.
void remplacerTexte(std::string& cible, nlohmann::json& snapshot, const char* cle) {
  const auto trouve = snapshot.find(cle);
  if (trouve != snapshot.end() && trouve->is_string())
    cible = std::move(trouve->get_ref<std::string&>());
}

// Le membre `cle` s'il est du type voulu, sinon nul.
nlohmann::json* membreDeType(nlohmann::json& snapshot, const char* cle,
                             nlohmann::json::value_t type) {
  const auto trouve = snapshot.find(cle);
  return trouve != snapshot.end() && trouve->type() == type ? &*trouve : nullptr;
}

// Révoque les sessions dont le compte a disparu ou n'est plus actif.
void revoquerSessionsOrphelines(WifiState& etat) {
  for (auto& session : etat.sessions) {
    if (!session.is_object()) continue;
    const auto* compte = chercherParTexte(etat.comptes, "id", texteDe(session, "compte_id"));
    // Sessions are only flagged, never removed, and nothing here sets the flag back to false.
    if (!compte || !estVrai(*compte, "actif")) session["revoquee"] = true;
  }
}

}  // namespace

void rejouer(nlohmann::json& tables, const nlohmann::json& modification) {
  const std::string nomTable = texteDe(modification, "table");
  // A modification without a table name changes nothing and creates no table.
  if (nomTable.empty()) return;
  // operator[] creates the table if it is missing, and a non-array value is reset to an empty
  // array. So even a delete on an unknown table leaves an empty list behind.
  nlohmann::json& liste = tables[nomTable];
  if (!liste.is_array()) liste = nlohmann::json::array();
  const std::string type = texteDe(modification, "type");
  if (type == "upsert") {
    const auto* enregistrement = membre(modification, "record");
    if (!enregistrement) return;
    // An upsert overwrites the first record with the same "id", or appends the record when there
    // is none.
    if (auto* existant = chercherParTexte(liste, "id", texteDe(*enregistrement, "id")))
      *existant = *enregistrement;
    else
      liste.push_back(*enregistrement);
  } else if (type == "delete") {
    const std::string id = texteDe(modification, "id");
    // A delete removes every record with that "id", including duplicates.
    retirerSi(liste, [&](const nlohmann::json& fiche) { return texteDe(fiche, "id") == id; });
  }
}

std::shared_ptr<const nlohmann::json> appliquer_snapshot(WifiState& etat, nlohmann::json snapshot) {
  using Type = nlohmann::json::value_t;
  std::shared_ptr<const nlohmann::json> anciennesTables;
  if (snapshot.is_object()) {
    remplacerTexte(etat.app_nom, snapshot, "app_nom");
    remplacerTexte(etat.app_version, snapshot, "app_version");
    remplacerTexte(etat.identifiant_paquet, snapshot, "identifiant_paquet");
    if (auto* structure = membreDeType(snapshot, "structure", Type::object))
      etat.structure = std::move(*structure);
    // While local account changes are pending, the snapshot's accounts are ignored and no session
    // is revoked.
    if (auto* comptes = membreDeType(snapshot, "comptes", Type::array);
        comptes && !etat.comptes_modifies) {
      etat.comptes = std::move(*comptes);
      revoquerSessionsOrphelines(etat);
    }
    if (auto* invitations = membreDeType(snapshot, "invitations", Type::array);
        invitations && !etat.invitations_modifiees)
      etat.invitations = std::move(*invitations);
    if (auto* tables = membreDeType(snapshot, "tables", Type::object)) {
      // Une table qui n'est pas une liste romprait l'invariant de l'état : elle est ignorée.
      nlohmann::json nouvelles = nlohmann::json::object();
      for (auto& [nom, liste] : tables->items())
        if (liste.is_array()) nouvelles[nom] = std::move(liste);
      // Mutations are replayed in queue order, so later entries win. For example, an upsert
      // followed by a delete of the same id leaves no record.
      for (const auto& modification : etat.mutations) rejouer(nouvelles, modification);
      anciennesTables = etat.tables.remplacer(std::move(nouvelles));
    }
    if (auto* marqueurs = membreDeType(snapshot, "tombstones", Type::array))
      etat.tombstones = std::move(*marqueurs);
  }
  etat.avancerRevision();
  // This is null when the snapshot had no "tables" object.
  return anciennesTables;
}

}  // namespace tandik
