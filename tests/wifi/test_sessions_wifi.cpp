/*
 * Tests the session rules of the Wi-Fi state. It checks which sessions count as active at a fixed
 * instant, how `valider_session` accepts or rejects a token and when it marks the stored session
 * revoked, and that `compte_public` blanks the secret fields. Each test builds a fresh `WifiState`
 * from the `compteTest` and `sessionTest` helpers, with every timestamp placed relative to `T`.
 */
#include <gtest/gtest.h>

#include <vector>

#include "etat_wifi_test.h"
#include "wifi/etat/sessions_wifi.h"

namespace {

using tandik::WifiState;
// Every time in these tests is an offset from this one instant, so each boundary lands exactly on
// a known millisecond.
constexpr std::int64_t T = kMaintenantTest;

// The arguments to `sessionTest` are token, account, last activity and expiry. Inactivity of
// exactly 300000 ms keeps a session active, while 300001 ms drops it. Expiry equal to `T` drops
// it, and activity after `T` counts as no inactivity. A session missing either timestamp is
// excluded.
TEST(SessionsWifi, ActivesSelonRevocationExpirationEtInactivite) {
  WifiState etat;
  etat.sessions = {
      sessionTest("a", "c1", T - 300'000, T + 1),     // 5 minutes pile : active
      sessionTest("b", "c1", T - 300'001, T + 1000),  // 5 min 1 ms : inactive
      sessionTest("c", "c1", T, T),                   // expire maintenant
      sessionTest("d", "c1", T + 50'000, T + 1000),   // activité future : 0 d'inactivité
      {{"token", "e"}, {"expire_le_ms", T + 1000}},   // sans activité : inactive
      {{"token", "f"}, {"derniere_activite_ms", T}},  // sans expiration
      sessionTest("g", "c1", T, T + 1000),
  };
  // Session "g" is otherwise valid, so only the revoked flag keeps it out of the result.
  etat.sessions[6]["revoquee"] = true;
  const auto actives = tandik::sessions_actives(etat, T);
  std::vector<std::string> jetons;
  for (const auto& session : actives) jetons.push_back(session["token"]);
  EXPECT_EQ(jetons, (std::vector<std::string>{"a", "d"}));
  // The result keeps the stored order, and its elements compare equal to the stored JSON.
  EXPECT_EQ(actives[0], etat.sessions[0]);
}

// One validation row: the stored session, whether account c1 is active, the expected error, and
// whether the stored session must end with `revoquee` set.
struct CasValidation {
  nlohmann::json session;
  bool compteActif;
  std::string erreur;  // vide : session acceptée
  bool marqueeRevoquee;
};

// Here an expiry equal to `T` is accepted and `T - 1` is refused with the 24-hour message. A
// missing expiry gets that same message. An unknown account is refused without revoking, while an
// inactive account both refuses and revokes.
TEST(SessionsWifi, ValiderSessionAuxBornes) {
  const std::vector<CasValidation> cas{
      {sessionTest("j", "c1", T - 300'000, T + 1), true, "", false},
      {sessionTest("j", "c1", T - 300'001, T + 1), true,
       "Session expirée après 5 minutes d'inactivité.", true},
      {sessionTest("j", "c1", T, T), true, "", false},
      {sessionTest("j", "c1", T, T - 1), true,
       "Session expirée (durée maximale de 24 heures atteinte).", true},
      {{{"token", "j"}, {"compte_id", "c1"}, {"derniere_activite_ms", T}},
       true,
       "Session expirée (durée maximale de 24 heures atteinte).",
       true},
      {sessionTest("j", "inconnu", T, T + 1), true, "Compte collaborateur introuvable.", false},
      {sessionTest("j", "c1", T, T + 1), false, "Ce compte a été révoqué par le Propriétaire.",
       true},
  };
  for (const auto& c : cas) {
    WifiState etat;
    etat.comptes = {compteTest("c1", "awa", "operateur", c.compteActif)};
    etat.sessions = {c.session};
    const auto resultat = tandik::valider_session(etat, "j", T);
    EXPECT_EQ(resultat.erreur, c.erreur) << c.session.dump();
    // A session pointer is returned exactly when there is no error.
    EXPECT_EQ(resultat.session != nullptr, c.erreur.empty());
    EXPECT_EQ(etat.sessions[0].value("revoquee", false), c.marqueeRevoquee) << c.session.dump();
    if (c.erreur.empty()) {
      // A successful validation moves the session's last activity to the validation time.
      EXPECT_EQ(etat.sessions[0]["derniere_activite_ms"], T);
      EXPECT_EQ(resultat.compte["id"], "c1");
    }
  }
}

// "bo" is a prefix of "bon" but is still refused, so a token must match exactly.
TEST(SessionsWifi, JetonManquantInconnuOuRevoque) {
  WifiState etat;
  etat.comptes = {compteTest("c1", "awa", "operateur")};
  etat.sessions = {sessionTest("revoque", "c1", T, T + 1), sessionTest("bon", "c1", T, T + 1)};
  etat.sessions[0]["revoquee"] = true;
  EXPECT_EQ(tandik::valider_session(etat, "", T).erreur, "Jeton de session manquant.");
  EXPECT_EQ(tandik::valider_session(etat, "bo", T).erreur, "Session inconnue ou expirée.");
  EXPECT_EQ(tandik::valider_session(etat, "revoque", T).erreur,
            "Session révoquée par le Propriétaire.");
  EXPECT_EQ(tandik::valider_session(etat, "bon", T).erreur, "");
}

// The size check shows the public copy keeps the same number of keys, with the three secret fields
// emptied rather than removed.
TEST(SessionsWifi, ComptePublicSansSelNiEmpreintes) {
  auto compte = compteTest("c1", "awa", "lecteur");
  compte["mot_de_passe_hash_hex"] = "mdp";
  const auto publie = tandik::compte_public(compte);
  for (const char* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"})
    EXPECT_EQ(publie[cle], "") << cle;
  EXPECT_EQ(publie["identifiant"], "awa");
  EXPECT_EQ(publie.size(), compte.size());
}

}  // namespace
