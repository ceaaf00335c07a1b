#include "wifi/etat/snapshot_wifi.h"

#include <set>
#include <utility>

#include "wifi/acces_json.h"
#include "wifi/http/reponse_http.h"

namespace tandik {
namespace {

template <typename T>
void remplacerSiPresent(T& cible, std::optional<T>& valeur) {
  if (valeur) cible = std::move(*valeur);
}

// Révoque les sessions dont le compte a disparu ou n'est plus actif.
void revoquerSessionsOrphelines(WifiState& etat) {
  for (auto& session : etat.sessions) {
    if (!session.is_object()) continue;
    const auto* compte = chercherParTexte(etat.comptes, "id", texteDe(session, "compte_id"));
    if (!compte || !estVrai(*compte, "actif")) session["revoquee"] = true;
  }
}

// Fiche visée par une modification de la file : celle de l'enregistrement ou celle retirée.
std::string idVise(const nlohmann::json& modification) {
  if (const auto* enregistrement = membre(modification, "record"))
    return texteDe(*enregistrement, "id");
  return texteDe(modification, "id");
}

// Les fiches changées sur le poste principal sont posées sur la copie, puis les modifications en
// file qui les visent rejouées par-dessus : la copie reste la base du poste principal avec la file
// en attente, comme après un envoi complet.
void poserFichesModifiees(TablesServies& tables, const std::vector<FicheModifiee>& fiches,
                          const nlohmann::json& file) {
  std::set<std::pair<std::string, std::string>> touchees;
  for (const auto& fiche : fiches) {
    if (fiche.texte)
      tables.ecrireTexteFiche(fiche.table, fiche.id, *fiche.texte);
    else
      tables.retirerFiche(fiche.table, fiche.id);
    touchees.emplace(fiche.table, fiche.id);
  }
  for (const auto& modification : file)
    if (touchees.contains({texteDe(modification, "table"), idVise(modification)}))
      rejouer(tables, modification);
}

}  // namespace

void rejouer(TablesServies& tables, const nlohmann::json& modification) {
  const std::string nomTable = texteDe(modification, "table");
  if (nomTable.empty()) return;
  tables.creerTable(nomTable);
  const std::string type = texteDe(modification, "type");
  if (type == "upsert") {
    if (const auto* enregistrement = membre(modification, "record"))
      tables.ecrireFiche(nomTable, *enregistrement);
  } else if (type == "delete") {
    tables.retirerFiche(nomTable, texteDe(modification, "id"));
  }
}

std::optional<TablesServies> appliquer_snapshot(WifiState& etat, InstantaneLu instantane) {
  remplacerSiPresent(etat.app_nom, instantane.app_nom);
  remplacerSiPresent(etat.app_version, instantane.app_version);
  remplacerSiPresent(etat.identifiant_paquet, instantane.identifiant_paquet);
  remplacerSiPresent(etat.structure, instantane.structure);
  if (instantane.comptes && !etat.comptes_modifies) {
    etat.comptes = std::move(*instantane.comptes);
    revoquerSessionsOrphelines(etat);
  }
  if (!etat.invitations_modifiees) remplacerSiPresent(etat.invitations, instantane.invitations);
  std::optional<TablesServies> anciennes;
  if (instantane.tables) {
    for (const auto& modification : etat.mutations) rejouer(*instantane.tables, modification);
    anciennes = std::exchange(etat.tables, std::move(*instantane.tables));
  } else {
    // Sans copie complète, seules les fiches changées depuis l'envoi précédent arrivent.
    poserFichesModifiees(etat.tables, instantane.fiches_modifiees, etat.mutations);
  }
  remplacerSiPresent(etat.tombstones, instantane.tombstones);
  etat.avancerRevision();
  return anciennes;
}

std::optional<TablesServies> appliquer_snapshot(WifiState& etat, const nlohmann::json& snapshot) {
  return appliquer_snapshot(etat, lireInstantane(jsonCompact(snapshot)));
}

}  // namespace tandik
