#include "wifi/etat/fichier_etat_wifi.h"

#include <fstream>
#include <iterator>
#include <span>

#include "commandes/assainir_nom.h"
#include "plateforme/ecriture_atomique.h"
#include "wifi/acces_json.h"
#include "wifi/etat/file_modifications.h"
#include "wifi/etat/journal_etat_wifi.h"
#include "wifi/http/reponse_http.h"

namespace tandik {
namespace {

// Les jetons de session donnent accès aux données : dossiers et fichier au seul propriétaire.
void creerDossierPrive(const std::filesystem::path& dossier) {
  std::filesystem::create_directories(dossier);
  std::filesystem::permissions(dossier, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
}

std::optional<std::string> lireFichier(const std::filesystem::path& fichier) {
  std::ifstream flux(fichier, std::ios::binary);
  if (!flux) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

}  // namespace

std::filesystem::path cheminEtatWifi(const std::filesystem::path& base, const WifiState& etat) {
  return base / "TANDIK" / assainir_nom(etat.identifiant_paquet, kIdentifiantPaquetProvisoire) /
         "wifi_state.json";
}

void charger_etat_wifi(WifiState& etat, const std::optional<std::filesystem::path>& base,
                       std::int64_t maintenantMs) {
  if (!base) return;
  const std::filesystem::path fichier = cheminEtatWifi(*base, etat);
  const auto texte = lireFichier(fichier);
  if (!texte) return;
  const auto enregistre = nlohmann::json::parse(*texte, nullptr, false);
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
  if (const auto* file = membre(enregistre, "mutations"); file && file->is_array()) {
    ModificationsEnFile enFile(etat);
    for (const auto& modification : *file) enFile.reprendre(modification);
  }
  if (const auto revision = entierNonSigneDe(enregistre, "revision"))
    etat.reprendreRevision(*revision);
  etat.generationJournal = entierNonSigneDe(enregistre, "journal").value_or(0);
  // Les modifications acquittées depuis la dernière réécriture complète sont au journal.
  rejouerJournalWifi(etat, lireFichier(cheminJournalWifi(fichier)).value_or(""));
}

ImageEtatWifi imageEtatWifi(const WifiState& etat, const std::filesystem::path& base) {
  ImageEtatWifi image;
  image.fichier = cheminEtatWifi(base, etat);
  // Une session révoquée ne sert plus à rien : elle n'est pas gardée.
  for (const auto& session : etat.sessions)
    if (!estVrai(session, "revoquee")) image.sessions.push_back(session);
  image.operations = etat.applied_op_uuids;
  image.revision = etat.revision;
  image.generation = etat.generationJournal;
  return image;
}

bool ecrireImageEtatWifi(const ImageEtatWifi& image) {
  try {
    creerDossierPrive(image.fichier.parent_path().parent_path());
    creerDossierPrive(image.fichier.parent_path());
    // La file et les opérations appliquées partent dans la même écriture atomique : une
    // modification acquittée n'est jamais perdue alors que son rejeu serait refusé. Clés dans
    // l'ordre croissant des octets, comme tout objet écrit par l'hôte.
    const std::string texte =
        R"({"applied_op_uuids":)" + jsonCompact(image.operations) + R"(,"journal":)" +
        std::to_string(image.generation) + R"(,"mutations":)" + image.fileJson + R"(,"revision":)" +
        std::to_string(image.revision) + R"(,"sessions":)" + jsonCompact(image.sessions) + "}";
    ecrireFichierAtomique(
        image.fichier,
        std::span(reinterpret_cast<const unsigned char*>(texte.data()), texte.size()), true);
    std::filesystem::permissions(
        image.fichier, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace);
    return true;
  } catch (const std::exception&) {
    // Un état non enregistré ne gêne que la reprise après redémarrage : les sessions en mémoire
    // restent valables.
    return false;
  }
}

}  // namespace tandik
