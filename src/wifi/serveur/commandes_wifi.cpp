/*
 * Registers the server-control commands, each bound to the same shared WifiRuntime. Every command
 * reads or changes WifiState only while holding runtime.verrou. Slow work happens after the lock
 * is released: parsing the snapshot, freeing replaced tables, returning memory and waiting for the
 * state writer. Starting loads the snapshot and the saved state before launching the listener. A
 * snapshot update asks the preparer for compressed bodies only while the server runs. Pulling
 * mutations hands the queue to the main station and waits until that is written down.
 */
#include "wifi/serveur/commandes_wifi.h"

#include <mutex>
#include <string>

#include "plateforme/memoire_rendue.h"
#include "wifi/etat/fichier_etat_wifi.h"
#include "wifi/etat/sessions_wifi.h"
#include "wifi/etat/snapshot_wifi.h"
#include "wifi/horloge.h"
#include "wifi/http/reponse_http.h"
#include "wifi/serveur/serveur_wifi.h"

namespace tandik {
namespace {

// EtatServeurWifi, sous le verrou.
nlohmann::json etatServeur(const WifiRuntime& runtime, const WifiState& etat) {
  // actif is read once, so the flag and url_base in the same object agree; url_base is empty while
  // stopped.
  const bool actif = runtime.actif.load();
  return {{"actif", actif},
          {"ip", etat.ip},
          {"port", etat.port},
          {"url_base", actif ? "http://" + etat.ip + ":" + std::to_string(etat.port) : ""},
          {"sessions", sessions_actives(etat, maintenant_ms())},
          {"revision", etat.revision}};
}

// The object is built under the lock and turned into text after release.
std::string etatServeurTexte(WifiRuntime& runtime) {
  nlohmann::json etat;
  {
    std::lock_guard verrou(runtime.verrou);
    etat = etatServeur(runtime, runtime.etat);
  }
  return jsonCompact(etat);
}

// Le texte est lu une seule fois, hors du verrou ; les anciennes tables sont libérées après lui.
std::optional<InstantaneLu> lireArgumentInstantane(nlohmann::json& arguments) {
  // The snapshot text is moved out of arguments. Only ErreurInstantane is caught; other exceptions
  // propagate to the caller.
  try {
    return lireInstantane(std::move(arguments.at("snapshotJson").get_ref<std::string&>()));
  } catch (const ErreurInstantane&) {
    return std::nullopt;
  }
}

std::string demarrer(const std::shared_ptr<WifiRuntime>& runtime, nlohmann::json& arguments) {
  // An unreadable snapshot is skipped silently here, and the start goes on with the current
  // tables. majSnapshot instead raises an error.
  if (auto instantane = lireArgumentInstantane(arguments)) {
    std::optional<TablesServies> remplacees;
    {
      std::lock_guard verrou(runtime->verrou);
      remplacees = appliquer_snapshot(runtime->etat, std::move(*instantane));
      // The saved state is loaded under the same lock, right after the snapshot is applied.
      charger_etat_wifi(runtime->etat, runtime->configuration.dossierDonnees, maintenant_ms());
    }
    // The replaced tables are destroyed after the lock is released, then free memory is returned.
    remplacees.reset();
    rendreMemoireLibre();
  }
  // When already running, no relaunch happens and the port argument is not read. A launch failure
  // becomes an ErreurCommande with the page message.
  if (!runtime->actif.load())
    if (const auto echec = lancerServeurWifi(runtime, arguments.at("port").get<std::uint16_t>()))
      throw ErreurCommande(messageEchecDemarrage(*echec));
  return etatServeurTexte(*runtime);
}

std::string majSnapshot(WifiRuntime& runtime, nlohmann::json& arguments) {
  InstantaneLu instantane;
  try {
    instantane = lireInstantane(std::move(arguments.at("snapshotJson").get_ref<std::string&>()));
  } catch (const ErreurInstantane& erreur) {
    throw ErreurCommande(std::string("Snapshot JSON invalide : ") + erreur.what());
  }
  std::optional<TablesServies> remplacees;
  std::uint64_t revision = 0;
  {
    std::lock_guard verrou(runtime.verrou);
    remplacees = appliquer_snapshot(runtime.etat, std::move(instantane));
    // Captured under the lock so the reply reports the revision this update produced.
    revision = runtime.etat.revision;
  }
  // Serveur arrêté : aucun appareil ne lira, le texte des tables n'occupe pas la mémoire.
  if (runtime.actif.load()) runtime.preparateur.demander();
  // Seules des tables remplacées libèrent assez pour valoir le parcours du tas ; un envoi réduit,
  // sur le fil de la fenêtre, n'en paie pas le prix.
  if (remplacees) {
    remplacees.reset();
    rendreMemoireLibre();
  }
  return jsonCompact({{"ok", true}, {"revision", revision}});
}

std::string tirerMutations(WifiRuntime& runtime) {
  nlohmann::json resultat;
  std::uint64_t ecriture = 0;
  {
    std::lock_guard verrou(runtime.verrou);
    WifiState& etat = runtime.etat;
    // std::exchange leaves an empty queue behind, so each mutation is handed out by exactly one
    // pull.
    resultat["mutations"] = std::exchange(etat.mutations, nlohmann::json::array());
    ++etat.vidagesFile;
    // Accounts and invitations go out only when flagged changed, otherwise null. The flags are
    // reset, so the next pull sends null unless they change again.
    resultat["comptes_maj"] = etat.comptes_modifies ? etat.comptes : nlohmann::json(nullptr);
    resultat["invitations_maj"] =
        etat.invitations_modifiees ? etat.invitations : nlohmann::json(nullptr);
    etat.comptes_modifies = false;
    etat.invitations_modifiees = false;
    resultat["sessions"] = sessions_actives(etat, maintenant_ms());
    resultat["revision"] = etat.revision;
    // La file tirée est désormais chez le poste principal : elle ne reviendra pas après un arrêt.
    if (!resultat["mutations"].empty()) ecriture = runtime.ecrivain.demander();
  }
  // The wait happens after the lock is released, so other devices keep being served during the
  // write.
  runtime.ecrivain.attendre(ecriture);
  return jsonCompact(resultat);
}

void revoquerSession(WifiRuntime& runtime, const std::string& jeton) {
  std::uint64_t ecriture = 0;
  {
    std::lock_guard verrou(runtime.verrou);
    // An empty token marks no session, yet a write is still requested and awaited.
    if (!jeton.empty())
      for (auto& session : runtime.etat.sessions)
        if (session.is_object() && session.value("token", nlohmann::json()) == jeton)
          session["revoquee"] = true;
    ecriture = runtime.ecrivain.demander();
  }
  runtime.ecrivain.attendre(ecriture);
}

}  // namespace

// The default prefix covers a failed listening port; the two other stages replace it, and the
// system error message is appended.
std::string messageEchecDemarrage(const EchecDemarrage& echec) {
  const char* debut = "Impossible d'ouvrir le port Wi-Fi local : ";
  if (echec.etape == EchecDemarrage::Etape::AdresseLocale)
    debut = "Adresse locale indisponible : ";
  else if (echec.etape == EchecDemarrage::Etape::Configuration)
    debut = "Configuration socket impossible : ";
  return debut + echec.code.message();
}

void enregistrerCommandesWifi(RegistreCommandes& registre,
                              const std::shared_ptr<WifiRuntime>& runtime) {
  using enum TypeArgument;
  registre.enregistrer({"demarrer_serveur_wifi",
                        {{"port", Entier16}, {"snapshotJson", TexteLong}},
                        [runtime](nlohmann::json& arguments) -> ResultatCommande {
                          return demarrer(runtime, arguments);
                        }});
  registre.enregistrer({"arreter_serveur_wifi", {}, [runtime](const nlohmann::json&) {
                          // Stopping only clears the flag; open connections see it in garderApres
                          // and are not kept afterwards.
                          runtime->actif.store(false);
                          return ResultatCommande();
                        }});
  registre.enregistrer(
      {"etat_serveur_wifi", {}, [runtime](const nlohmann::json&) -> ResultatCommande {
         return etatServeurTexte(*runtime);
       }});
  registre.enregistrer({"maj_snapshot_wifi",
                        {{"snapshotJson", TexteLong}},
                        [runtime](nlohmann::json& arguments) -> ResultatCommande {
                          return majSnapshot(*runtime, arguments);
                        }});
  registre.enregistrer(
      {"tirer_mutations_wifi", {}, [runtime](const nlohmann::json&) -> ResultatCommande {
         return tirerMutations(*runtime);
       }});
  registre.enregistrer(
      {"revoquer_session_wifi", {{"token", Texte}}, [runtime](const nlohmann::json& arguments) {
         revoquerSession(*runtime, arguments.at("token").get<std::string>());
         return ResultatCommande();
       }});
}

}  // namespace tandik
