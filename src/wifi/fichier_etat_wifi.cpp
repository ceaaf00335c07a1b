#include "wifi/fichier_etat_wifi.h"

#include <fstream>
#include <iterator>
#include <span>

#include "commandes/assainir_nom.h"
#include "plateforme/ecriture_atomique.h"
#include "wifi/acces_json.h"
#include "wifi/reponse_http.h"
#include "wifi/snapshot_wifi.h"

namespace tandik {
namespace {

// Les jetons de session donnent accès aux données : dossiers et fichier au seul propriétaire.
void creerDossierPrive(const std::filesystem::path& dossier) {
  std::filesystem::create_directories(dossier);
  std::filesystem::permissions(dossier, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
}

}  // namespace

std::filesystem::path cheminEtatWifi(const std::filesystem::path& base, const WifiState& etat) {
  return base / "TANDIK" / assainir_nom(etat.identifiant_paquet, kIdentifiantPaquetProvisoire) /
         "wifi_state.json";
}

void charger_etat_wifi(WifiState& etat, const std::optional<std::filesystem::path>& base,
                       std::int64_t maintenantMs) {
  if (!base) return;
  std::ifstream flux(cheminEtatWifi(*base, etat), std::ios::binary);
  if (!flux) return;
  const std::string texte{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  const auto enregistre = nlohmann::json::parse(texte, nullptr, false);
  if (enregistre.is_discarded()) return;

  if (const auto* sessions = membre(enregistre, "sessions"); sessions && sessions->is_array()) {
    nlohmann::json gardees = nlohmann::json::array();
    for (const auto& session : *sessions) {
      const auto expiration = nombreDe(session, "expire_le_ms");
      if (!estVrai(session, "revoquee") && expiration &&
          *expiration > static_cast<double>(maintenantMs))
        gardees.push_back(session);
    }
    etat.sessions = std::move(gardees);
  }
  if (const auto* operations = membre(enregistre, "applied_op_uuids");
      operations && operations->is_array()) {
    etat.applied_op_uuids.clear();
    for (const auto& operation : *operations)
      if (operation.is_string()) etat.applied_op_uuids.push_back(operation.get<std::string>());
  }
  // Les modifications acceptées mais pas encore tirées par le poste principal survivent à un
  // arrêt brutal : elles reprennent leur place dans la file et dans les tables servies.
  if (const auto* file = membre(enregistre, "mutations"); file && file->is_array()) {
    for (const auto& modification : *file)
      if (modification.is_object()) {
        rejouer(etat.tables.modifiables(), modification);
        etat.mutations.push_back(modification);
      }
  }
  if (const auto revision = entierNonSigneDe(enregistre, "revision"))
    etat.revision = std::max(etat.revision, *revision);
}

void sauver_etat_wifi(const WifiState& etat, const std::optional<std::filesystem::path>& base) {
  if (!base) return;
  try {
    const std::filesystem::path fichier = cheminEtatWifi(*base, etat);
    creerDossierPrive(fichier.parent_path().parent_path());
    creerDossierPrive(fichier.parent_path());
    // Une session révoquée ne sert plus à rien : elle n'est pas gardée.
    nlohmann::json sessions = nlohmann::json::array();
    for (const auto& session : etat.sessions)
      if (!estVrai(session, "revoquee")) sessions.push_back(session);
    // La file et les opérations appliquées partent dans la même écriture atomique : une
    // modification acquittée n'est jamais perdue alors que son rejeu serait refusé.
    const std::string texte = jsonCompact({{"sessions", sessions},
                                           {"applied_op_uuids", etat.applied_op_uuids},
                                           {"mutations", etat.mutations},
                                           {"revision", etat.revision}});
    ecrireFichierAtomique(
        fichier, std::span(reinterpret_cast<const unsigned char*>(texte.data()), texte.size()),
        true);
    std::filesystem::permissions(
        fichier, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace);
  } catch (const std::exception&) {
    // Un état non enregistré ne gêne que la reprise après redémarrage : les sessions en mémoire
    // restent valables.
  }
}

}  // namespace tandik
