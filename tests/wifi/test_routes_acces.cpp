/*
 * Tests the access routes: server info, salt lookup before login, joining with an invitation code,
 * login with session creation, first-access credential renewal, and the brake after repeated
 * failed logins. The fixture holds three accounts: c1, an operator with a password hash; c2, which
 * the tests treat as revoked; and c3, in first access with no role field. Requests go in as query
 * strings or JSON bodies. Each test checks the reply body exactly, along with what the route
 * changed in WifiState.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "etat_wifi_test.h"
#include "wifi/routes/routes_wifi.h"

namespace {

using tandik::WifiState;
constexpr std::int64_t T = kMaintenantTest;

nlohmann::json corpsDe(const tandik::ResultatRoute& r) {
  return nlohmann::json::parse(r.reponse.corps.texte());
}

// Every refusal body is exactly ok false plus the message, with no other keys.
nlohmann::json erreur(const std::string& message) { return {{"ok", false}, {"erreur", message}}; }

class RoutesAcces : public ::testing::Test {
 protected:
  void SetUp() override {
    etat_.comptes = {compteTest("c1", "caisse01", "operateur"),
                     compteTest("c2", "Ancien", "lecteur", false),
                     compteTest("c3", "nouveau", "gestionnaire")};
    etat_.comptes[0]["mot_de_passe_hash_hex"] = "mdp-c1";
    etat_.comptes[2]["premier_acces"] = true;
    etat_.comptes[2].erase("role");
  }
  WifiState etat_;
};

TEST_F(RoutesAcces, Info) {
  const auto sans = corpsDe(tandik::routeInfo(etat_));
  // With no structure set, the name falls back to Mon Entreprise, and a fresh state starts at
  // revision 1.
  EXPECT_EQ(sans, (nlohmann::json{{"mode_principal", true},
                                  {"app_nom", "TANDIK"},
                                  {"app_version", VERSION_TANDIK},
                                  {"structure_nom", "Mon Entreprise"},
                                  {"revision", 1}}));
  // Le corps est gardé d'un appel à l'autre : tout ce qu'il dit doit le faire refaire.
  etat_.structure = {{"nomOrganisme", "Clinique du Plateau"}};
  EXPECT_EQ(corpsDe(tandik::routeInfo(etat_))["structure_nom"], "Clinique du Plateau");
  etat_.avancerRevision();
  etat_.app_nom = "TANDIK Rodarev OD Aze";
  const auto apres = corpsDe(tandik::routeInfo(etat_));
  EXPECT_EQ(apres["revision"], 2);
  EXPECT_EQ(apres["app_nom"], "TANDIK Rodarev OD Aze");
}

TEST_F(RoutesAcces, SelSansTenirCompteDeLaCasse) {
  struct Cas {
    std::string requete;
    nlohmann::json corps;
  };
  // Only the first identifiant counts. + becomes a space, and the value is trimmed and compared
  // without case, so it resolves to caisse01. c3 has no password yet, so it reports a_mot_de_passe
  // false and premier_acces true.
  const std::vector<Cas> cas{
      {"identifiant=Caisse01",
       {{"ok", true}, {"sel_hex", "sel-c1"}, {"a_mot_de_passe", true}, {"premier_acces", false}}},
      {"x=1&identifiant=+%43aisse01+&identifiant=autre",
       {{"ok", true}, {"sel_hex", "sel-c1"}, {"a_mot_de_passe", true}, {"premier_acces", false}}},
      {"identifiant=NOUVEAU",
       {{"ok", true}, {"sel_hex", "sel-c3"}, {"a_mot_de_passe", false}, {"premier_acces", true}}},
  };
  for (const auto& c : cas) {
    const auto resultat = tandik::routeSalt(etat_, c.requete);
    EXPECT_EQ(resultat.reponse.statut, 200) << c.requete;
    EXPECT_EQ(corpsDe(resultat), c.corps) << c.requete;
  }
}

// Un identifiant désactivé ou inconnu reçoit la réponse d'un compte actif avec mot de passe : un
// sel de 32 chiffres hexadécimaux, le même à chaque demande, propre à l'identifiant.
TEST_F(RoutesAcces, SelIdentiquePourLesComptesInconnusOuDesactives) {
  std::vector<std::string> sels;
  for (const std::string requete : {"identifiant=ancien", "identifiant=inconnu",
                                    "identifiant=Inconnu", "identifiant=autre", ""}) {
    const auto resultat = tandik::routeSalt(etat_, requete);
    EXPECT_EQ(resultat.reponse.statut, 200) << requete;
    const auto corps = corpsDe(resultat);
    EXPECT_EQ(corps["ok"], true) << requete;
    EXPECT_EQ(corps["a_mot_de_passe"], true) << requete;
    EXPECT_EQ(corps["premier_acces"], false) << requete;
    const std::string sel = corps["sel_hex"];
    EXPECT_EQ(sel.find_first_not_of("0123456789abcdef"), std::string::npos) << requete;
    EXPECT_EQ(sel.size(), 32u) << requete;
    // A second request must return the same body, so the substitute salt is stable for each
    // identifier.
    EXPECT_EQ(corpsDe(tandik::routeSalt(etat_, requete)), corps) << requete;
    sels.push_back(sel);
  }
  // The substitute salt ignores case, since inconnu and Inconnu give the same one. It still
  // differs across identifiers, including the disabled one and an empty query.
  EXPECT_EQ(sels[1], sels[2]);
  EXPECT_NE(sels[0], sels[1]);
  EXPECT_NE(sels[1], sels[3]);
  EXPECT_NE(sels[3], sels[4]);
}

TEST_F(RoutesAcces, RejoindreAvecUnCode) {
  // Each invitation covers one path: usable, matched by identifiant, used, cancelled, expired 1 ms
  // before T, pointing to an unknown collaborator, and pointing to the revoked c2.
  etat_.invitations = {
      {{"code", "111111"},
       {"collaborateur_id", "c1"},
       {"statut", "active"},
       {"expire_le_ms", T + 1}},
      {{"code", "222222"}, {"collaborateur_id", "?"}, {"identifiant", "NOUVEAU"}},
      {{"code", "333333"}, {"collaborateur_id", "c1"}, {"statut", "consommee"}},
      {{"code", "444444"}, {"collaborateur_id", "c1"}, {"statut", "annulee"}},
      {{"code", "555555"}, {"collaborateur_id", "c1"}, {"expire_le_ms", T - 1}},
      {{"code", "666666"}, {"collaborateur_id", "zz"}},
      {{"code", "777777"}, {"collaborateur_id", "c2"}},
  };
  struct Cas {
    std::string code;
    int statut;
    nlohmann::json corps;
    std::string statutInvitation;
  };
  // A valid code is trimmed, and its invitation becomes reservee while the reply gives the
  // account's details and salt. Code 222222 has no known collaborator id and resolves through its
  // identifiant NOUVEAU to c3, ignoring case. The reply gives role operateur even though c3 has no
  // role field.
  const std::vector<Cas> cas{
      {" 111111 ",
       200,
       {{"ok", true},
        {"identifiant", "caisse01"},
        {"nom_complet", "Nom caisse01"},
        {"role", "operateur"},
        {"premier_acces", false},
        {"a_mot_de_passe", true},
        {"sel_hex", "sel-c1"}},
       "reservee"},
      {"222222",
       200,
       {{"ok", true},
        {"identifiant", "nouveau"},
        {"nom_complet", "Nom nouveau"},
        {"role", "operateur"},
        {"premier_acces", true},
        {"a_mot_de_passe", false},
        {"sel_hex", "sel-c3"}},
       "reservee"},
      {"333333", 400, erreur("Cette invitation a déjà été utilisée."), "consommee"},
      {"444444", 400, erreur("Cette invitation a été annulée."), "annulee"},
      {"555555", 400,
       erreur("Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."),
       "expiree"},
      {"666666", 404, erreur("Compte collaborateur associé introuvable."), ""},
      {"777777", 403, erreur("Ce compte collaborateur a été révoqué."), ""},
      {"000000", 404, erreur("Code d'invitation introuvable sur le poste principal."), ""},
  };
  for (std::size_t i = 0; i < cas.size(); ++i) {
    const auto& c = cas[i];
    const auto resultat = tandik::routeRejoindre(etat_, {{"code", c.code}}, T);
    EXPECT_EQ(resultat.reponse.statut, c.statut) << c.code;
    EXPECT_EQ(corpsDe(resultat), c.corps) << c.code;
    // The last code matches no stored invitation, so only the seven stored ones have their status
    // checked; 555555 must now read expiree.
    if (i < etat_.invitations.size()) {
      EXPECT_EQ(etat_.invitations[i].value("statut", ""), c.statutInvitation) << c.code;
    }
  }
  // Joining sets invitations_modifiees but never opens a session.
  EXPECT_TRUE(etat_.invitations_modifiees);
  EXPECT_TRUE(etat_.sessions.empty());
}

TEST_F(RoutesAcces, ConnexionOuvreUneSessionEtConsommeLeCode) {
  // Two invitations share the code, and both, reserved and active alike, must end consommee after
  // the login.
  etat_.invitations = {{{"code", "123456"}, {"statut", "reservee"}},
                       {{"code", "123456"}, {"statut", "active"}}};
  etat_.structure = {{"nomOrganisme", "S"}};
  // A 100-character device label is cut to 80 in the session.
  const std::string libelle(100, 'x');
  const auto resultat = tandik::routeLogin(etat_,
                                           {{"identifiant", " CAISSE01 "},
                                            {"pin_hash_hex", "pin-c1"},
                                            {"mot_de_passe_hash_hex", "mdp-c1"},
                                            {"code_invite", " 123456 "},
                                            {"device_label", libelle}},
                                           T);
  ASSERT_EQ(resultat.reponse.statut, 200) << resultat.reponse.corps.texte();
  EXPECT_TRUE(resultat.sauverEtat);
  const auto corps = corpsDe(resultat);
  const std::string jeton = corps["token"];
  EXPECT_EQ(jeton.size(), 64u);
  EXPECT_EQ(jeton.find_first_not_of("0123456789abcdef"), std::string::npos);
  // The returned account has its salt emptied.
  EXPECT_EQ(corps["compte"]["sel_hex"], "");
  EXPECT_EQ(corps["structure"], etat_.structure);
  // The session records the account id, its login in lower case, its role and the cut label.
  // Creation and last activity are set to T, with expiry one day later.
  ASSERT_EQ(etat_.sessions.size(), 1u);
  EXPECT_EQ(etat_.sessions[0], (nlohmann::json{{"token", jeton},
                                               {"compte_id", "c1"},
                                               {"identifiant", "caisse01"},
                                               {"nom_complet", "Nom caisse01"},
                                               {"role", "operateur"},
                                               {"device_label", std::string(80, 'x')},
                                               {"cree_le_ms", T},
                                               {"derniere_activite_ms", T},
                                               {"expire_le_ms", T + 86'400'000},
                                               {"revoquee", false}}));
  for (const auto& invitation : etat_.invitations) EXPECT_EQ(invitation["statut"], "consommee");
  EXPECT_TRUE(etat_.invitations_modifiees);
  // A second login gets a distinct token, and a non-string device_label falls back to Appareil
  // collaborateur.
  const auto second = tandik::routeLogin(etat_,
                                         {{"identifiant", "caisse01"},
                                          {"pin_hash_hex", "pin-c1"},
                                          {"mot_de_passe_hash_hex", "mdp-c1"},
                                          {"device_label", 3}},
                                         T);
  EXPECT_NE(corpsDe(second)["token"], jeton);
  EXPECT_EQ(etat_.sessions[1]["device_label"], "Appareil collaborateur");
}

TEST_F(RoutesAcces, RefusDeConnexion) {
  etat_.comptes.push_back(compteTest("c4", "videpin", "operateur"));
  // c4's stored PIN hash is empty, and an empty submitted PIN must still be refused.
  etat_.comptes.back()["pin_hash_hex"] = "";
  struct Cas {
    nlohmann::json corps;
    int statut;
    std::string message;
  };
  // An unknown login gets 401 and a revoked account 403. A wrong PIN or password gets 401. A
  // first-access login with short new values and no new password hash gets 400.
  const std::vector<Cas> cas{
      {{{"identifiant", "personne"}}, 401, "Identifiant introuvable sur le poste principal."},
      {{{"identifiant", "ancien"}, {"pin_hash_hex", "pin-c2"}},
       403,
       "Ce compte collaborateur a été révoqué par le Propriétaire."},
      {{{"identifiant", "caisse01"}, {"pin_hash_hex", "pin-c"}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "videpin"}, {"pin_hash_hex", ""}}, 401, "Code PIN incorrect."},
      {{{"identifiant", "caisse01"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp"}},
       401,
       "Mot de passe incorrect."},
      {{{"identifiant", "nouveau"},
        {"pin_hash_hex", "pin-c3"},
        {"nouveau_sel_hex", "s"},
        {"nouveau_pin_hash_hex", "p"}},
       400,
       "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et "
       "votre nouveau PIN à 6 chiffres."},
  };
  for (const auto& c : cas) {
    const auto resultat = tandik::routeLogin(etat_, c.corps, T);
    EXPECT_EQ(resultat.reponse.statut, c.statut) << c.corps.dump();
    EXPECT_EQ(corpsDe(resultat), erreur(c.message)) << c.corps.dump();
  }
  // No refusal opens a session or marks the accounts as changed.
  EXPECT_TRUE(etat_.sessions.empty());
  EXPECT_FALSE(etat_.comptes_modifies);
}

TEST_F(RoutesAcces, PremierAccesRenouvelleSelEtEmpreintes) {
  // The first-access login replaces the salt, PIN hash and password hash with the new values and
  // clears premier_acces.
  const auto resultat = tandik::routeLogin(etat_,
                                           {{"identifiant", "nouveau"},
                                            {"pin_hash_hex", "pin-c3"},
                                            {"nouveau_sel_hex", "sel2"},
                                            {"nouveau_pin_hash_hex", "pin2"},
                                            {"nouveau_mdp_hash_hex", "mdp2"}},
                                           T);
  ASSERT_EQ(resultat.reponse.statut, 200);
  EXPECT_EQ(etat_.comptes[2]["sel_hex"], "sel2");
  EXPECT_EQ(etat_.comptes[2]["pin_hash_hex"], "pin2");
  EXPECT_EQ(etat_.comptes[2]["mot_de_passe_hash_hex"], "mdp2");
  EXPECT_EQ(etat_.comptes[2]["premier_acces"], false);
  EXPECT_TRUE(etat_.comptes_modifies);
  EXPECT_EQ(corpsDe(resultat)["compte"]["premier_acces"], false);
  // c3 has no role field, yet its session opens as operateur.
  EXPECT_EQ(etat_.sessions[0]["role"], "operateur");
}

TEST_F(RoutesAcces, FreinApresCinqEchecsConsecutifs) {
  const nlohmann::json mauvais{{"identifiant", "caisse01"}, {"pin_hash_hex", "faux"}};
  const nlohmann::json bon{
      {"identifiant", "caisse01"}, {"pin_hash_hex", "pin-c1"}, {"mot_de_passe_hash_hex", "mdp-c1"}};
  // Five wrong PINs at T start a 30 s block counted from T.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tandik::routeLogin(etat_, mauvais, T).reponse.statut, 401);
  const auto bloque = tandik::routeLogin(etat_, bon, T + 1000);
  EXPECT_EQ(bloque.reponse.statut, 429);
  // At T+1000 the remaining time is 29 s, so even the right credentials get 429 and no session.
  EXPECT_EQ(corpsDe(bloque),
            erreur("Trop de tentatives de connexion échouées. Réessayez dans 29 secondes."));
  EXPECT_TRUE(etat_.sessions.empty());
  // Un autre identifiant n'est pas touché.
  EXPECT_EQ(tandik::routeLogin(etat_, {{"identifiant", "nouveau"}}, T + 1000).reponse.statut, 401);
  // At T+30000 the block has ended. The success resets the count, so the next failure is a plain
  // 401 again.
  EXPECT_EQ(tandik::routeLogin(etat_, bon, T + 30'000).reponse.statut, 200);
  EXPECT_EQ(tandik::routeLogin(etat_, mauvais, T + 30'000).reponse.statut, 401);
}

}  // namespace
