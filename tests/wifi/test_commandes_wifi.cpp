#include <gtest/gtest.h>

#include <memory>

#include "../hote/dossier_temporaire_test.h"
#include "etat_wifi_test.h"
#include "wifi/etat/fichier_etat_wifi.h"
#include "wifi/horloge.h"
#include "wifi/serveur/commandes_wifi.h"

namespace {

using tandik::ErreurCommande;
using tandik::RegistreCommandes;

class CommandesWifi : public ::testing::Test {
 protected:
  // dossier_ is declared before runtime_, so the folder exists when its path is passed to the
  // configuration. Member order, not initializer order, decides this.
  CommandesWifi()
      : runtime_(std::make_shared<tandik::WifiRuntime>(
            tandik::ConfigurationWifi{"127.0.0.1", dossier_.chemin()})) {
    tandik::enregistrerCommandesWifi(registre_, runtime_);
  }

  // A null default argument is replaced by an empty object. value() throws
  // std::bad_optional_access if the command returns no text.
  nlohmann::json executerJson(const std::string& nom, const nlohmann::json& arguments = {}) {
    const auto resultat =
        registre_.executer(nom, arguments.is_null() ? nlohmann::json::object() : arguments);
    return nlohmann::json::parse(resultat.value());
  }

  DossierTemporaire dossier_;
  std::shared_ptr<tandik::WifiRuntime> runtime_;
  RegistreCommandes registre_;
};

// The revision starts at 1 and goes up by one for each snapshot accepted. Invalid JSON leaves it
// at 3, and a missing snapshotJson is refused by the argument checks.
TEST_F(CommandesWifi, MajSnapshotEtSonErreur) {
  EXPECT_EQ(executerJson("maj_snapshot_wifi", {{"snapshotJson", "{}"}}),
            (nlohmann::json{{"ok", true}, {"revision", 2}}));
  EXPECT_EQ(registre_.executer("maj_snapshot_wifi", {{"snapshotJson", "{}"}}),
            R"({"ok":true,"revision":3})");
  try {
    registre_.executer("maj_snapshot_wifi", {{"snapshotJson", "{pas du json"}});
    FAIL();
  } catch (const ErreurCommande& erreur) {
    EXPECT_TRUE(std::string(erreur.what()).starts_with("Snapshot JSON invalide : "))
        << erreur.what();
  }
  EXPECT_EQ(runtime_->etat.revision, 3u);
  EXPECT_THROW(registre_.executer("maj_snapshot_wifi", nlohmann::json::object()), ErreurCommande);
}

TEST_F(CommandesWifi, EtatArreteSansUrl) {
  const auto maintenant = tandik::maintenant_ms();
  runtime_->etat.sessions = {sessionTest("a", "c", maintenant, maintenant + 10'000),
                             sessionTest("b", "c", maintenant, maintenant - 1)};
  // Only session a is listed, because b expired one millisecond ago. With the server stopped,
  // url_base is empty while ip and port still show the configuration.
  EXPECT_EQ(executerJson("etat_serveur_wifi"),
            (nlohmann::json{{"actif", false},
                            {"ip", "127.0.0.1"},
                            {"port", 47820},
                            {"url_base", ""},
                            {"sessions", {runtime_->etat.sessions[0]}},
                            {"revision", 1}}));
  EXPECT_EQ(registre_.executer("arreter_serveur_wifi", nlohmann::json::object()), std::nullopt);
}

TEST_F(CommandesWifi, TirageVideLaFileEtLesDrapeaux) {
  auto& etat = runtime_->etat;
  etat.mutations = {{{"op_uuid", "1"}}, {{"op_uuid", "2"}}};
  etat.comptes = {compteTest("c", "awa", "lecteur")};
  etat.comptes_modifies = true;
  // The first pull returns the queued mutations and the modified accounts. invitations_maj is null
  // because nothing marked invitations. The second pull finds the queue empty and comptes_modifies
  // reset.
  const auto premier = executerJson("tirer_mutations_wifi");
  EXPECT_EQ(premier, (nlohmann::json{{"mutations", {{{"op_uuid", "1"}}, {{"op_uuid", "2"}}}},
                                     {"comptes_maj", etat.comptes},
                                     {"invitations_maj", nullptr},
                                     {"sessions", nlohmann::json::array()},
                                     {"revision", 1}}));
  const auto second = executerJson("tirer_mutations_wifi");
  EXPECT_EQ(second["mutations"], nlohmann::json::array());
  EXPECT_TRUE(second["comptes_maj"].is_null());
  EXPECT_FALSE(etat.comptes_modifies);
}

TEST_F(CommandesWifi, RevocationMarqueEtEnregistre) {
  const auto maintenant = tandik::maintenant_ms();
  runtime_->etat.sessions = {sessionTest("a", "c", maintenant, maintenant + 10'000),
                             sessionTest("", "c", maintenant, maintenant + 10'000),
                             sessionTest("a", "d", maintenant, maintenant + 10'000)};
  // An empty token revokes nothing, even though session 1 has an empty token. Revoking "a" marks
  // every session with that token, two here, whatever their account.
  EXPECT_EQ(registre_.executer("revoquer_session_wifi", {{"token", ""}}), std::nullopt);
  EXPECT_EQ(runtime_->etat.sessions[1]["revoquee"], false);
  registre_.executer("revoquer_session_wifi", {{"token", "a"}});
  EXPECT_EQ(runtime_->etat.sessions[0]["revoquee"], true);
  EXPECT_EQ(runtime_->etat.sessions[2]["revoquee"], true);
  // Reloading from the folder shows the change was saved: revoked sessions are not read back, and
  // only the session with the empty token remains.
  tandik::WifiState relu;
  tandik::charger_etat_wifi(relu, dossier_.chemin(), maintenant);
  ASSERT_EQ(relu.sessions.size(), 1u);
  EXPECT_EQ(relu.sessions[0]["token"], "");
}

TEST_F(CommandesWifi, ArgumentsVerifiesAvantExecution) {
  // 70000 is above 65535 and a boolean token is not text. Both are refused before any handler
  // runs, so the server stays inactive.
  EXPECT_THROW(
      registre_.executer("demarrer_serveur_wifi", {{"port", 70000}, {"snapshotJson", "{}"}}),
      ErreurCommande);
  EXPECT_THROW(registre_.executer("revoquer_session_wifi", {{"token", true}}), ErreurCommande);
  EXPECT_FALSE(runtime_->actif.load());
  for (const char* nom : {"demarrer_serveur_wifi", "arreter_serveur_wifi", "etat_serveur_wifi",
                          "maj_snapshot_wifi", "tirer_mutations_wifi", "revoquer_session_wifi"})
    EXPECT_TRUE(registre_.contient(nom)) << nom;
}

}  // namespace
