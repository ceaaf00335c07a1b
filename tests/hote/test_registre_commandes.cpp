/*
 * Checks tandik::RegistreCommandes. A command is registered with a name, typed parameters and a
 * handler that receives a JSON object, and executer checks the arguments against those types
 * before calling the handler. The RegistreEssai fixture counts runs of essai, so refused cases can
 * show the handler never ran. Other tests cover unknown commands, handler errors passed through
 * unchanged, other exceptions turned into ErreurCommande, and the listing of TexteLong parameters.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "pont/registre_commandes.h"

using nlohmann::json;

namespace {

// Registre d'une commande « essai » qui compte ses exécutions.
class RegistreEssai : public testing::Test {
 protected:
  // The handler captures this and updates executions_, so the count includes only calls whose
  // arguments passed every check.
  RegistreEssai() {
    registre_.enregistrer({"essai",
                           {{"texte", tandik::TypeArgument::Texte},
                            {"drapeau", tandik::TypeArgument::Booleen},
                            {"port", tandik::TypeArgument::Entier16}},
                           [this](const json& arguments) -> tandik::ResultatCommande {
                             ++executions_;
                             // Joins texte and port with ':'. For example, texte "x" and port
                             // 47820.0 give "x:47820".
                             return arguments.at("texte").get<std::string>() + ":" +
                                    std::to_string(arguments.at("port").get<int>());
                           }});
  }

  // Returns the ErreurCommande message. If the command is accepted instead, it records a non-fatal
  // failure and returns an empty string. Other exception types propagate and fail the test.
  std::string erreurDe(const std::string& commande, const json& arguments) {
    try {
      registre_.executer(commande, arguments);
    } catch (const tandik::ErreurCommande& erreur) {
      return erreur.what();
    }
    ADD_FAILURE() << "accepté : " << arguments.dump();
    return {};
  }

  tandik::RegistreCommandes registre_;
  int executions_ = 0;
};

struct CasArguments {
  json arguments;
  // Each substring must appear somewhere in the message; the full message is never compared.
  std::vector<std::string> extraitsAttendus;
};

class ArgumentsRefuses : public RegistreEssai, public testing::WithParamInterface<CasArguments> {};

TEST_P(ArgumentsRefuses, ErreurNommantLaCommandeEtLArgumentSansExecution) {
  const std::string message = erreurDe("essai", GetParam().arguments);
  for (const std::string& extrait : GetParam().extraitsAttendus)
    EXPECT_NE(message.find(extrait), std::string::npos) << message;
  EXPECT_EQ(executions_, 0);
}

// The cases show the rules. A missing parameter gives a message naming the command and the
// parameter, with "manquant". Booleen accepts only JSON booleans, not "true" or 1. Entier16
// refuses -1, 65536, 80.5 and "80". Texte refuses numbers and null. A top-level array is refused.
INSTANTIATE_TEST_SUITE_P(
    Verifications, ArgumentsRefuses,
    testing::Values(
        CasArguments{{{"texte", "a"}, {"drapeau", true}}, {"essai", "manquant", "port"}},
        CasArguments{{{"drapeau", true}, {"port", 1}}, {"essai", "manquant", "texte"}},
        CasArguments{{{"texte", "a"}, {"drapeau", "true"}, {"port", 1}},
                     {"essai", "drapeau", "booléen"}},
        CasArguments{{{"texte", "a"}, {"drapeau", 1}, {"port", 1}}, {"essai", "drapeau"}},
        CasArguments{{{"texte", "a"}, {"drapeau", true}, {"port", 65536}},
                     {"essai", "port", "65535"}},
        CasArguments{{{"texte", "a"}, {"drapeau", true}, {"port", -1}}, {"essai", "port"}},
        CasArguments{{{"texte", "a"}, {"drapeau", true}, {"port", 80.5}}, {"essai", "port"}},
        CasArguments{{{"texte", "a"}, {"drapeau", true}, {"port", "80"}}, {"essai", "port"}},
        CasArguments{{{"texte", 12}, {"drapeau", true}, {"port", 1}}, {"essai", "texte"}},
        CasArguments{{{"texte", nullptr}, {"drapeau", true}, {"port", 1}}, {"essai", "texte"}},
        CasArguments{json::array({"a", true, 1}), {"essai"}}));

class ArgumentsAcceptes : public RegistreEssai, public testing::WithParamInterface<json> {};

TEST_P(ArgumentsAcceptes, ExecuteAvecLesArguments) {
  const json& arguments = GetParam();
  EXPECT_EQ(
      registre_.executer("essai", arguments),
      arguments["texte"].get<std::string>() + ":" + std::to_string(arguments["port"].get<int>()));
  EXPECT_EQ(executions_, 1);
}

// 0 and 65535 are the inclusive ends of Entier16. 47820.0 is a JSON float with no fractional part
// and is accepted, unlike 80.5.
INSTANTIATE_TEST_SUITE_P(
    Bornes, ArgumentsAcceptes,
    testing::Values(json{{"texte", ""}, {"drapeau", false}, {"port", 0}},
                    json{{"texte", "é"}, {"drapeau", true}, {"port", 65535}},
                    json::parse(R"({"texte": "x", "drapeau": true, "port": 47820.0})")));

// The refusal message names the unknown command, and contient reports only names that were
// registered.
TEST_F(RegistreEssai, CommandeInconnueRefusee) {
  const std::string message = erreurDe("inconnue", json::object());
  EXPECT_NE(message.find("inconnue"), std::string::npos) << message;
  EXPECT_FALSE(registre_.contient("inconnue"));
  EXPECT_TRUE(registre_.contient("essai"));
}

TEST(RegistreCommandes, ErreurDeCommandeTransmiseTelleQuelle) {
  tandik::RegistreCommandes registre;
  registre.enregistrer({"echoue", {}, [](const json&) -> tandik::ResultatCommande {
                          throw tandik::ErreurCommande(
                              "Écriture fichier impossible : disque plein");
                        }});
  try {
    registre.executer("echoue", json::object());
    FAIL();
  } catch (const tandik::ErreurCommande& erreur) {
    EXPECT_STREQ(erreur.what(), "Écriture fichier impossible : disque plein");
  }
}

// A std::runtime_error thrown by a handler comes back as ErreurCommande, with both the command
// name and the original text in the message.
TEST(RegistreCommandes, AutreExceptionConvertieEnErreurDeCommande) {
  tandik::RegistreCommandes registre;
  registre.enregistrer({"plante", {}, [](const json&) -> tandik::ResultatCommande {
                          throw std::runtime_error("panne interne");
                        }});
  try {
    registre.executer("plante", json::object());
    FAIL();
  } catch (const tandik::ErreurCommande& erreur) {
    const std::string message = erreur.what();
    EXPECT_NE(message.find("plante"), std::string::npos) << message;
    EXPECT_NE(message.find("panne interne"), std::string::npos) << message;
  }
}

// Seules les commandes qui déclarent un long texte se reçoivent en corps de requête ; ce texte
// reste un texte pour le pont de messages.
TEST(RegistreCommandes, CommandesATexteLongListeesAvecLeurArgument) {
  tandik::RegistreCommandes registre;
  const auto rendre = [](const json& arguments) -> tandik::ResultatCommande {
    return arguments.dump();
  };
  registre.enregistrer({"court", {{"nom", tandik::TypeArgument::Texte}}, rendre});
  registre.enregistrer(
      {"long",
       {{"port", tandik::TypeArgument::Entier16}, {"contenu", tandik::TypeArgument::TexteLong}},
       rendre});
  // commandesTexteLong maps each command with a TexteLong parameter to that parameter's name.
  // parametreTexteLong gives nullopt both for a command without one and for an unknown name.
  EXPECT_EQ(registre.commandesTexteLong(),
            (std::map<std::string, std::string>{{"long", "contenu"}}));
  EXPECT_EQ(registre.parametreTexteLong("court"), std::nullopt);
  EXPECT_EQ(registre.parametreTexteLong("absente"), std::nullopt);
  // A TexteLong argument must still be a JSON string, so 2 is refused. The dump below lists keys
  // sorted, because nlohmann::json stores objects in a std::map.
  EXPECT_THROW(registre.executer("long", {{"port", 1}, {"contenu", 2}}), tandik::ErreurCommande);
  EXPECT_EQ(registre.executer("long", {{"port", 1}, {"contenu", "é"}}),
            R"({"contenu":"é","port":1})");
}

}  // namespace
