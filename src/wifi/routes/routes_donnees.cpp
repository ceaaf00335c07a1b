// Routes des données partagées : lecture de l'instantané et modifications des fiches.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "wifi/acces_json.h"
#include "wifi/etat/sessions_wifi.h"
#include "wifi/horloge.h"
#include "wifi/limites_wifi.h"
#include "wifi/routes/cles_uniques.h"
#include "wifi/routes/regles_mutation.h"
#include "wifi/routes/routes_wifi.h"

namespace tandik {
namespace {

// Sent with a 404 when deciderVersion reports the record as deleted, so the device learns why its
// change was dropped.
constexpr const char* MESSAGE_FICHE_SUPPRIMEE =
    "Fiche supprimée sur le poste principal : modification non appliquée.";

// A linear scan over every retained op_uuid. routeMutate runs it after validation, so a replayed
// operation gets 200 with "idempotent" instead of being queued twice.
bool operationDejaAppliquee(const WifiState& etat, const std::string& opUuid) {
  return std::find(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), opUuid) !=
         etat.applied_op_uuids.end();
}

// Drops every tombstone whose table and id both match. An upsert calls it so a re-created record
// stops being reported as deleted. suppression calls it before pushing a new tombstone, so an id
// never carries two.
void retirerMarqueurs(WifiState& etat, const std::string& table, const std::string& id) {
  retirerSi(etat.tombstones, [&](const nlohmann::json& marqueur) {
    return texteDe(marqueur, "table") == table && texteDe(marqueur, "id") == id;
  });
}

// Filled in routeMutate from the body and the session. force and versionDeBase go to
// deciderVersion, and auteur is the account identifier, "collab" when absent.
struct Mutation {
  std::string type;
  std::string table;
  std::string opUuid;
  bool force;
  std::optional<std::uint64_t> versionDeBase;
  std::string auteur;
};

// Modification acceptée : mise en file pour le poste principal et nouvelle révision.
ResultatRoute accepter(WifiState& etat, nlohmann::json entreeFile, nlohmann::json reponse) {
  // The op_uuid is read before entreeFile is moved into the queue; after the move the entry could
  // no longer be read.
  etat.retenirOperation(texteDe(entreeFile, "op_uuid"));
  etat.mutations.push_back(std::move(entreeFile));
  // The revision advances only for an accepted change. The true flag on the result sets
  // sauverEtat, so the queue, retained operation and revision get saved.
  etat.avancerRevision();
  reponse["ok"] = true;
  reponse["revision"] = etat.revision;
  return {repondre_json(200, reponse), true};
}

ResultatRoute upsert(WifiState& etat, const Mutation& mutation, const nlohmann::json& corps,
                     std::int64_t maintenantMs) {
  // A missing or non-object record, or an empty id, ends in a 400 before any state is touched.
  const nlohmann::json* envoye = membre(corps, "record");
  if (!envoye || !envoye->is_object()) return {reponseErreur(400, "Enregistrement manquant.")};
  const std::string id = texteDe(*envoye, "id");
  if (id.empty()) return {reponseErreur(400, "Identifiant d'enregistrement manquant.")};

  // A copy of the stored record, or empty for a new id. Its version and the client's base_version
  // drive the decision below.
  const std::optional<nlohmann::json> dejaLa = etat.tables.fiche(mutation.table, id);
  const auto decision = deciderVersion(dejaLa ? std::optional(versionLue(*dejaLa)) : std::nullopt,
                                       mutation.versionDeBase, mutation.force);
  // L'appareil rend la modification refusée à son auteur, avec cette raison.
  if (decision.supprimee) return {reponseErreur(404, MESSAGE_FICHE_SUPPRIMEE)};
  // Unlike the duplicate-key refusal below, this 409 carries the stored copy under "current" and
  // the revision, so the device can compare.
  if (decision.conflit)
    return {
        repondre_json(409, {{"ok", false},
                            {"conflit", true},
                            {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                            {"current", *dejaLa},
                            {"revision", etat.revision}})};
  // Sans « conflit » ni « current » : l'appareil montre le refus, il n'offre pas de choix.
  if (auto refus =
          refusCleEnDouble(etat.tables, mutation.table, *envoye, dejaLa ? &*dejaLa : nullptr))
    return {repondre_json(409, {{"ok", false}, {"erreur", *refus}})};

  // One timestamp serves both dates, so a new record has cree_le equal to modifie_le.
  const std::string maintenantIso = isoDepuisMs(maintenantMs);
  // An existing record keeps its creation date, and falls back to now if it has none.
  const std::string creeLe = dejaLa ? texteDe(*dejaLa, "cree_le", maintenantIso) : maintenantIso;
  const std::uint64_t nouvelleVersion = decision.nouvelleVersion;

  // The client's fields are kept, but the version, op_uuid, both dates and est_formation are
  // always overwritten by the server.
  nlohmann::json enregistrement = *envoye;
  enregistrement["version_enregistrement"] = nouvelleVersion;
  enregistrement["op_uuid"] = mutation.opUuid;
  enregistrement["cree_le"] = creeLe;
  enregistrement["modifie_le"] = maintenantIso;
  enregistrement["est_formation"] = false;
  // The stored record, the queued entry and the response all carry this same enriched object.
  etat.tables.ecrireFiche(mutation.table, enregistrement);

  retirerMarqueurs(etat, mutation.table, id);
  return accepter(etat,
                  {{"op_uuid", mutation.opUuid},
                   {"type", "upsert"},
                   {"table", mutation.table},
                   {"record", enregistrement},
                   {"utilisateur", mutation.auteur}},
                  {{"record", enregistrement}});
}

ResultatRoute suppression(WifiState& etat, const Mutation& mutation, const nlohmann::json& corps,
                          std::int64_t maintenantMs) {
  // The id comes from the top level of the body, not from a record object.
  const std::string id = texteDe(corps, "id");
  if (id.empty()) return {reponseErreur(400, "Identifiant à supprimer manquant.")};
  // No existence check: deleting an absent id still writes a tombstone and queues a delete.
  etat.tables.retirerFiche(mutation.table, id);
  retirerMarqueurs(etat, mutation.table, id);
  etat.tombstones.push_back({{"table", mutation.table},
                             {"id", id},
                             {"deleted_at", isoDepuisMs(maintenantMs)},
                             {"deleted_by", mutation.auteur}});
  return accepter(etat,
                  {{"op_uuid", mutation.opUuid},
                   {"type", "delete"},
                   {"table", mutation.table},
                   {"id", id},
                   {"utilisateur", mutation.auteur}},
                  nlohmann::json::object());
}

// Étiquette forte de l'instantané : la révision fixe tout le corps sauf le compte de la session,
// dont l'empreinte (FNV-1a) est jointe ; chaque encodage a la sienne.
std::string etiquetteInstantane(std::uint64_t revision, std::string_view compte,
                                Encodage encodage) {
  // Only the account text is hashed; the revision stands for the rest of the body. Different
  // accounts reading the same revision therefore get different tags.
  std::uint64_t empreinte = 0xcbf29ce484222325ULL;
  for (const char c : compte) {
    empreinte ^= static_cast<unsigned char>(c);
    empreinte *= 0x100000001b3ULL;
  }
  // Sixteen hex digits plus the terminating zero.
  char hexadecimal[17];
  std::snprintf(hexadecimal, sizeof hexadecimal, "%016llx",
                static_cast<unsigned long long>(empreinte));
  // For example, revision 7 with no encoding gives a quoted "7-" followed by the 16 hex digits. An
  // encoding appends "-" and its name inside the quotes.
  std::string etiquette = "\"" + std::to_string(revision) + "-" + hexadecimal;
  if (encodage != Encodage::Aucun) etiquette += "-" + std::string(nomEncodage(encodage));
  return etiquette + "\"";
}

// Instantané assemblé autour des textes des tables, partagés et non recopiés ; clés dans
// l'ordre croissant des octets, comme tout objet écrit par l'hôte.
ResultatRoute reponseInstantane(WifiState& etat, const nlohmann::json& compte,
                                const NegociationInstantane& negociation) {
  // Serialized once, so the hashed text and the text placed in the body are identical.
  const std::string compteTexte = jsonCompact(compte_public(compte));
  // Only when at least one negotiation header is present are ETag and Vary sent.
  const bool negociee =
      negociation.encodagesAcceptes.has_value() || negociation.siAucuneCorrespondance.has_value();
  const std::string_view acceptes = negociation.encodagesAcceptes.value_or("");
  const Encodage prefere = encodagePrefere(acceptes);
  // Brotli ne se compose pas de morceaux déjà compressés : tant que le corps Brotli de la
  // révision n'est pas prêt, un appareil qui accepte aussi gzip le reçoit en gzip, aussitôt, et
  // le corps Brotli se prépare à part pour ses lectures suivantes.
  const bool repliGzip = prefere == Encodage::Brotli && encodageAccepte(acceptes, Encodage::Gzip);
  // Celle du corps gzip d'abord : « * » désigne la même quel que soit l'état du corps Brotli.
  std::vector<std::string> etiquettes;
  if (repliGzip)
    etiquettes.push_back(etiquetteInstantane(etat.revision, compteTexte, Encodage::Gzip));
  etiquettes.push_back(etiquetteInstantane(etat.revision, compteTexte, prefere));
  ResultatRoute resultat;
  Encodage encodage = prefere;
  // The Brotli entry is looked up under the Brotli tag. If it is not ready, this reply falls back
  // to gzip and flags that the Brotli body still needs preparing.
  if (repliGzip &&
      !etat.corpsCompresses.entree(etat.revision, etiquettes.back(), {compte, prefere})->pret()) {
    encodage = Encodage::Gzip;
    resultat.preparationDemandee = true;
  }
  const std::string& etiquette = encodage == prefere ? etiquettes.back() : etiquettes.front();

  ReponseHttp& reponse = resultat.reponse;
  // Une copie déjà reçue dans l'un ou l'autre des encodages acceptés reste valable.
  if (negociation.siAucuneCorrespondance)
    for (const auto& candidate : etiquettes)
      if (etiquetteCorrespond(*negociation.siAucuneCorrespondance, candidate)) {
        // A match on either candidate answers 304 with that tag and no body. It also clears
        // preparationDemandee, so a cached copy never triggers Brotli work.
        reponse = ReponseHttp{304, ""};
        reponse.enTetes = {{"ETag", candidate}, {"Vary", "Accept-Encoding"}};
        resultat.preparationDemandee = false;
        return resultat;
      }
  reponse = ReponseHttp{200, "application/json; charset=utf-8"};
  if (negociee) reponse.enTetes = {{"ETag", etiquette}, {"Vary", "Accept-Encoding"}};
  // Only the compression entry is attached here; the body stays uncompressed until
  // completerReponse runs outside the lock.
  if (encodage != Encodage::Aucun) {
    reponse.enTetes.emplace_back("Content-Encoding", nomEncodage(encodage));
    resultat.encodage = encodage;
    resultat.compression =
        etat.corpsCompresses.entree(etat.revision, etiquette, {compte, encodage});
  }
  // Keys are written in byte order (compte, ok, revision, structure, tables, tombstones), so any
  // new field must be placed to keep that order.
  reponse.corps.ajouter(R"({"compte":)" + compteTexte + R"(,"ok":true,"revision":)" +
                        std::to_string(etat.revision) + R"(,"structure":)" +
                        jsonCompact(etat.structure) + R"(,"tables":)");
  etat.tables.serialiser(reponse.corps);
  reponse.corps.ajouter(R"(,"tombstones":)" + jsonCompact(etat.tombstones) + "}");
  return resultat;
}

}  // namespace

// Without a compression entry the body is left as assembled. Otherwise obtenir receives the plain
// body and the chosen encoding.
void completerReponse(ResultatRoute& resultat) {
  if (resultat.compression)
    resultat.reponse.corps =
        resultat.compression->obtenir(resultat.reponse.corps, resultat.encodage);
}

// Builds one result per registered reader for its account and encoding. No If-None-Match is
// passed, so none of them can be a 304.
std::vector<ResultatRoute> instantanesAPreparer(WifiState& etat) {
  // Le texte de chaque table est refait ici même sans lecteur : la prochaine lecture brute n'aura
  // plus qu'à l'assembler.
  CorpsReponse tables;
  etat.tables.serialiser(tables);
  std::vector<ResultatRoute> aPreparer;
  for (const auto& lecteur : etat.corpsCompresses.lecteurs())
    aPreparer.push_back(
        reponseInstantane(etat, lecteur.compte, {nomEncodage(lecteur.encodage), {}}));
  return aPreparer;
}

ResultatRoute routeSnapshot(WifiState& etat, std::string_view jeton, std::int64_t maintenantMs,
                            const NegociationInstantane& negociation) {
  const SessionValidee session = valider_session(etat, jeton, maintenantMs);
  // A failed session check returns 401 with the validator's message, before any negotiation.
  if (!session.session) return {reponseErreur(401, session.erreur)};
  return reponseInstantane(etat, session.compte, negociation);
}

std::optional<ReponseHttp> refusLectureSeule(const nlohmann::json& compte) {
  if (droitsDuRole(texteDe(compte, "role")).peutEcrire) return std::nullopt;
  return reponseErreur(403, "Rôle Lecteur : accès strictement en lecture seule.");
}

ResultatRoute routeMutate(WifiState& etat, std::string_view jeton, const nlohmann::json& corps,
                          std::int64_t maintenantMs) {
  const SessionValidee session = valider_session(etat, jeton, maintenantMs);
  if (!session.session) return {reponseErreur(401, session.erreur)};
  const DroitsRole droits = droitsDuRole(texteDe(session.compte, "role"));
  const Mutation mutation{texteDe(corps, "type"),
                          texteDe(corps, "table"),
                          texteDe(corps, "op_uuid"),
                          estVrai(corps, "force"),
                          entierNonSigneDe(corps, "base_version"),
                          texteDe(session.compte, "identifiant", "collab")};
  // Roles are checked before the body, so a read-only account gets 403 even for an incomplete
  // request. A non-deleting role is refused only for deletes.
  if (auto refus = refusLectureSeule(session.compte)) return {std::move(*refus)};
  if (mutation.type == "delete" && !droits.peutSupprimer)
    return {reponseErreur(
        403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.")};
  if (mutation.table.empty() || mutation.opUuid.empty())
    return {reponseErreur(400, "Paramètres de mutation incomplets (table/op_uuid).")};
  if (mutation.opUuid.size() > kLimitesWifi.longueurMaxOperation)
    return {reponseErreur(400, "Identifiant d'opération trop long (64 caractères au plus).")};
  if (!estTableModule(mutation.table))
    return {reponseErreur(400, "Table non modifiable depuis le réseau local.")};
  // Bounds base_version before it reaches deciderVersion.
  if (mutation.versionDeBase && *mutation.versionDeBase > kLimitesWifi.entierSurMax)
    return {reponseErreur(400, "Version de base invalide.")};
  // An already applied operation answers 200 without advancing the revision or asking for a save.
  if (operationDejaAppliquee(etat, mutation.opUuid))
    return {repondre_json(200, {{"ok", true}, {"idempotent", true}, {"revision", etat.revision}})};
  if (mutation.type == "upsert") return upsert(etat, mutation, corps, maintenantMs);
  if (mutation.type == "delete") return suppression(etat, mutation, corps, maintenantMs);
  // An unknown type is refused without retaining its op_uuid, so a later valid retry is not
  // mistaken for a replay.
  return {reponseErreur(400, "Type de mutation inconnu.")};
}

}  // namespace tandik
