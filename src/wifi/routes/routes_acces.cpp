// Routes d'accès : trouver le poste principal, rejoindre l'équipe, se connecter, se déconnecter.
#include <memory>
#include <string>
#include <vector>

#include "plateforme/jeton_session.h"
#include "wifi/acces_json.h"
#include "wifi/etat/sessions_wifi.h"
#include "wifi/limites_wifi.h"
#include "wifi/routes/routes_wifi.h"
#include "wifi/texte_wifi.h"

namespace tandik {
namespace {

// Première valeur du paramètre `identifiant` de la requête, décodée, rognée, en minuscules.
std::string identifiantDeRequete(std::string_view requete) {
  // Pairs are split on '&' from left to right, and substr with npos takes the rest of the text, so
  // the last pair is handled like the others. The first match wins and later duplicates are
  // ignored. A key with no '=' gives an empty value, and no match gives an empty result.
  while (true) {
    const std::size_t et = requete.find('&');
    const std::string_view partie = requete.substr(0, et);
    const std::size_t egal = partie.find('=');
    if (partie.substr(0, egal) == "identifiant") {
      const std::string_view valeur =
          egal == std::string_view::npos ? std::string_view() : partie.substr(egal + 1);
      return minuscules(rogner(decoderUrl(valeur)));
    }
    if (et == std::string_view::npos) return "";
    requete.remove_prefix(et + 1);
  }
}

// A stored password hash that is not empty means the account has a password.
bool aMotDePasse(const nlohmann::json& compte) {
  return !texteDe(compte, "mot_de_passe_hash_hex").empty();
}

// An account matches on the invitation's collaborator id or on its identifiant, compared
// case-insensitively; the first account in the list that matches either one wins.
nlohmann::json* compteDeLInvitation(WifiState& etat, const nlohmann::json& invitation) {
  const std::string collaborateur = texteDe(invitation, "collaborateur_id");
  const std::string identifiant = minuscules(texteDe(invitation, "identifiant"));
  for (auto& compte : etat.comptes)
    if (texteDe(compte, "id") == collaborateur ||
        minuscules(texteDe(compte, "identifiant")) == identifiant)
      return &compte;
  return nullptr;
}

bool empreinteEgale(std::string_view envoyee, std::string_view attendue) {
  // An empty sent hash never matches, even when the stored hash is empty too.
  return !envoyee.empty() && egauxTempsConstant(envoyee, attendue);
}

ReponseHttp reponseTropDEssais(std::string_view motif, std::int64_t secondes) {
  return reponseErreur(
      429, std::string(motif) + " Réessayez dans " + std::to_string(secondes) + " secondes.");
}

// Avant d'ouvrir une session : les sessions fermées ou expirées quittent la mémoire quand il y en
// a trop, et un compte garde au plus sessionsParCompte sessions ouvertes (les plus anciennes sont
// révoquées).
void limiterSessions(WifiState& etat, const std::string& compteId) {
  // Pruning runs only once the list is longer than operationsRetenues, and it removes only
  // sessions flagged revoquee.
  if (etat.sessions.size() > kLimitesWifi.operationsRetenues)
    retirerSi(etat.sessions,
              [](const nlohmann::json& session) { return estVrai(session, "revoquee"); });
  // The pointers stay valid because nothing is removed from the vector after this point.
  std::vector<nlohmann::json*> ouvertes;
  for (auto& session : etat.sessions)
    if (texteDe(session, "compte_id") == compteId && !estVrai(session, "revoquee"))
      ouvertes.push_back(&session);
  // The >= leaves room for the session about to be opened. With a limit of 3 and 3 open, the first
  // in the list is revoked, which push_back makes the oldest, and 2 remain.
  while (ouvertes.size() >= kLimitesWifi.sessionsParCompte) {
    (*ouvertes.front())["revoquee"] = true;
    ouvertes.erase(ouvertes.begin());
  }
}

// Un échec d'empreinte compte pour le frein aux tentatives.
ResultatRoute refusConnexion(WifiState& etat, const std::string& identifiant,
                             std::int64_t maintenantMs, std::string_view message) {
  etat.tentatives.echec(identifiant, maintenantMs);
  return {reponseErreur(401, message)};
}

}  // namespace

ResultatRoute routeInfo(WifiState& etat) {
  const std::string structureNom = texteDe(etat.structure, "nomOrganisme", "Mon Entreprise");
  InfoServie& info = etat.info;
  // The JSON body is rebuilt only when it is missing or when the revision, app name, app version
  // or organization name has changed; otherwise the shared string is reused.
  if (!info.corps || info.revision != etat.revision || info.app_nom != etat.app_nom ||
      info.app_version != etat.app_version || info.structure_nom != structureNom) {
    info = {etat.app_nom, etat.app_version, structureNom, etat.revision,
            std::make_shared<const std::string>(jsonCompact({{"mode_principal", true},
                                                             {"app_nom", etat.app_nom},
                                                             {"app_version", etat.app_version},
                                                             {"structure_nom", structureNom},
                                                             {"revision", etat.revision}}))};
  }
  ReponseHttp reponse(200, "application/json; charset=utf-8");
  reponse.corps.ajouter(info.corps);
  return {std::move(reponse)};
}

ResultatRoute routeSalt(WifiState& etat, std::string_view requete) {
  // Un identifiant inconnu ou désactivé reçoit la même réponse, au même prix, qu'un compte actif
  // avec mot de passe : la connexion le refusera ensuite avec son message habituel.
  const std::string identifiant = identifiantDeRequete(requete);
  const std::string selDerive = etat.selsDerives.pour(identifiant);
  const nlohmann::json* compte = compteParIdentifiant(etat, identifiant);
  const bool actif = compte && estVrai(*compte, "actif");
  // For an unknown or inactive account, a_mot_de_passe is true and premier_acces false, the same
  // as an active account that already has a password.
  return {repondre_json(200, {{"ok", true},
                              {"sel_hex", actif ? texteDe(*compte, "sel_hex") : selDerive},
                              {"a_mot_de_passe", !actif || aMotDePasse(*compte)},
                              {"premier_acces", actif && estVrai(*compte, "premier_acces")}})};
}

ResultatRoute routeRejoindre(WifiState& etat, const nlohmann::json& corps,
                             std::int64_t maintenantMs, std::string_view adresse) {
  const std::string code(rogner(texteDe(corps, "code")));
  const std::string cleFrein(adresse);
  // Throttled per client address; a blocked address gets 429 before any lookup.
  if (const auto attente = etat.tentativesInvitation.secondesRestantes(cleFrein, maintenantMs))
    return {reponseTropDEssais("Trop de codes d'invitation essayés.", *attente)};
  nlohmann::json* invitation = chercherParTexte(etat.invitations, "code", code);
  if (!invitation) {
    // Only codes that are not found count as failures.
    etat.tentativesInvitation.echec(cleFrein, maintenantMs);
    return {reponseErreur(404, "Code d'invitation introuvable sur le poste principal.")};
  }
  // A code that is found clears the counter, even if the invitation then turns out to be used,
  // cancelled or expired.
  etat.tentativesInvitation.succes(cleFrein);
  const std::string statut = texteDe(*invitation, "statut");
  if (statut == "consommee") return {reponseErreur(400, "Cette invitation a déjà été utilisée.")};
  if (statut == "annulee") return {reponseErreur(400, "Cette invitation a été annulée.")};
  const auto expiration = nombreDe(*invitation, "expire_le_ms");
  // An absent or zero expiry means the invitation never expires. Once an invitation has expired,
  // its status is set to expiree and invitations_modifiees is raised.
  if (expiration && *expiration > 0 && *expiration < static_cast<double>(maintenantMs)) {
    (*invitation)["statut"] = "expiree";
    etat.invitations_modifiees = true;
    return {reponseErreur(400,
                          "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au "
                          "propriétaire.")};
  }
  const nlohmann::json* compte = compteDeLInvitation(etat, *invitation);
  if (!compte) return {reponseErreur(404, "Compte collaborateur associé introuvable.")};
  if (!estVrai(*compte, "actif"))
    return {reponseErreur(403, "Ce compte collaborateur a été révoqué.")};
  (*invitation)["statut"] = "reservee";
  etat.invitations_modifiees = true;
  return {repondre_json(200, {{"ok", true},
                              {"identifiant", texteDe(*compte, "identifiant")},
                              {"nom_complet", texteDe(*compte, "nom_complet")},
                              {"role", texteDe(*compte, "role", "operateur")},
                              {"premier_acces", estVrai(*compte, "premier_acces")},
                              {"a_mot_de_passe", aMotDePasse(*compte)},
                              {"sel_hex", texteDe(*compte, "sel_hex")}})};
}

ResultatRoute routeLogin(WifiState& etat, const nlohmann::json& corps, std::int64_t maintenantMs,
                         std::string_view adresse) {
  const std::string identifiant = minuscules(rogner(texteDe(corps, "identifiant")));
  // Compté par identifiant et adresse : un autre appareil ne peut pas bloquer un collègue.
  const std::string cleFrein = identifiant + '\n' + std::string(adresse);
  const std::string pin = texteDe(corps, "pin_hash_hex");
  const std::string motDePasse = texteDe(corps, "mot_de_passe_hash_hex");
  const std::string nouveauSel = texteDe(corps, "nouveau_sel_hex");
  const std::string nouveauPin = texteDe(corps, "nouveau_pin_hash_hex");
  const std::string nouveauMotDePasse = texteDe(corps, "nouveau_mdp_hash_hex");
  const std::string codeInvite(rogner(texteDe(corps, "code_invite")));
  const auto* libelle = membre(corps, "device_label");
  // A string label is cut to longueurMaxLibelle characters; a missing label or one that is not a
  // string gets the default text.
  const std::string libelleAppareil =
      libelle && libelle->is_string() ? premiersCaracteres(libelle->get_ref<const std::string&>(),
                                                           kLimitesWifi.longueurMaxLibelle)
                                      : "Appareil collaborateur";

  // The throttle check comes before the account lookup, so a blocked key learns nothing about the
  // account.
  if (const auto attente = etat.tentatives.secondesRestantes(cleFrein, maintenantMs))
    return {reponseTropDEssais("Trop de tentatives de connexion échouées.", *attente)};

  nlohmann::json* compte = compteParIdentifiant(etat, identifiant);
  // An unknown identifiant or an inactive account is refused without counting as a failed attempt;
  // only a wrong PIN or password does.
  if (!compte) return {reponseErreur(401, "Identifiant introuvable sur le poste principal.")};
  if (!estVrai(*compte, "actif"))
    return {reponseErreur(403, "Ce compte collaborateur a été révoqué par le Propriétaire.")};
  // The PIN is always required. The password is checked only when the account has one stored.
  if (!empreinteEgale(pin, texteDe(*compte, "pin_hash_hex")))
    return refusConnexion(etat, cleFrein, maintenantMs, "Code PIN incorrect.");
  const std::string motDePasseAttendu = texteDe(*compte, "mot_de_passe_hash_hex");
  if (!motDePasseAttendu.empty() && !egauxTempsConstant(motDePasse, motDePasseAttendu))
    return refusConnexion(etat, cleFrein, maintenantMs, "Mot de passe incorrect.");
  // A successful check clears the failure count for this identifiant and address.
  etat.tentatives.succes(cleFrein);

  // This runs only after the current PIN and password have been checked. All three new values must
  // be sent: they replace the salt and both hashes and clear premier_acces.
  if (estVrai(*compte, "premier_acces")) {
    if (nouveauSel.empty() || nouveauPin.empty() || nouveauMotDePasse.empty())
      return {reponseErreur(400,
                            "Premier accès : vous devez définir votre nouveau mot de passe "
                            "personnel (6+ caractères) et votre nouveau PIN à 6 chiffres.")};
    (*compte)["sel_hex"] = nouveauSel;
    (*compte)["pin_hash_hex"] = nouveauPin;
    (*compte)["mot_de_passe_hash_hex"] = nouveauMotDePasse;
    (*compte)["premier_acces"] = false;
    etat.comptes_modifies = true;
  }

  if (!codeInvite.empty()) {
    for (auto& invitation : etat.invitations) {
      // Every invitation carrying this code is consumed, not only the first; entries that are not
      // objects are skipped.
      if (texteDe(invitation, "code") != codeInvite || !invitation.is_object()) continue;
      invitation["statut"] = "consommee";
      etat.invitations_modifiees = true;
    }
  }

  // Limiting before the push makes room for the new session within sessionsParCompte.
  limiterSessions(etat, texteDe(*compte, "id"));
  const std::string jeton = generer_jeton();
  etat.sessions.push_back({{"token", jeton},
                           {"compte_id", texteDe(*compte, "id")},
                           {"identifiant", texteDe(*compte, "identifiant")},
                           {"nom_complet", texteDe(*compte, "nom_complet")},
                           {"role", texteDe(*compte, "role", "operateur")},
                           {"device_label", libelleAppareil},
                           {"cree_le_ms", maintenantMs},
                           {"derniere_activite_ms", maintenantMs},
                           {"expire_le_ms", maintenantMs + kLimitesWifi.dureeSessionMs},
                           {"revoquee", false}});
  return {repondre_json(200, {{"ok", true},
                              {"token", jeton},
                              {"compte", compte_public(*compte)},
                              {"structure", etat.structure},
                              {"revision", etat.revision}}),
          true};
}

ResultatRoute routeLogout(WifiState& etat, std::string_view jeton) {
  // An empty token revokes nothing. Every session whose token matches is revoked, and the reply is
  // ok even when none matched.
  if (!jeton.empty())
    for (auto& session : etat.sessions)
      if (session.is_object() && egauxTempsConstant(texteDe(session, "token"), jeton))
        session["revoquee"] = true;
  return {repondre_json(200, {{"ok", true}}), true};
}

}  // namespace tandik
