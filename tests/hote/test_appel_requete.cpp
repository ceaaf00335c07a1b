/*
 * Tests the bridge's preparerAppel and executerAppel. A POST to /_pont/<command> that carries the
 * token, an origin or referer, and JSON arguments is checked, and the request body is then passed
 * in as the command's long-text argument. The fixture registers "charger", which echoes its port
 * and its body, and "etat", which has no long-text argument. Parameterised cases check that each
 * bad token, origin, method, path, command or argument JSON is refused with an error containing a
 * given phrase. The CorpsAppel tests cover the body size limit and the capacity estimate taken
 * from a value the page supplies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pont/appel_requete.h"

using nlohmann::json;

namespace {

// The same 32-character value is used both as the token sent in requests and as the token
// preparerAppel expects.
constexpr std::string_view kJeton = "0123456789abcdef0123456789abcdef";

// Registre d'une commande à long texte qui rend ce qu'elle a reçu, et d'une commande ordinaire.
class AppelRequete : public testing::Test {
 protected:
  // "charger" returns "port:contenu", which shows that both the JSON argument and the body
  // argument arrived.
  AppelRequete() {
    registre_.enregistrer(
        {"charger",
         {{"port", tandik::TypeArgument::Entier16}, {"contenu", tandik::TypeArgument::TexteLong}},
         [](const json& arguments) -> tandik::ResultatCommande {
           return std::to_string(arguments.at("port").get<int>()) + ":" +
                  arguments.at("contenu").get<std::string>();
         }});
    registre_.enregistrer(
        {"etat", {}, [](const json&) -> tandik::ResultatCommande { return "secret"; }});
  }

  // Fields are, in order: method, path, origin, referer, token and argument JSON. Only the port is
  // in the JSON, because contenu must come from the body.
  static tandik::RequeteAppel requete(std::string_view chemin = "/_pont/charger") {
    return {"POST", chemin, {}, "tandik://app/index.html", kJeton, R"({"port":8080})"};
  }

  // Returns the ErreurCommande message; if the request is accepted, it records a test failure and
  // returns an empty string.
  std::string refus(const tandik::RequeteAppel& requete) {
    try {
      tandik::preparerAppel(requete, kJeton, registre_);
    } catch (const tandik::ErreurCommande& erreur) {
      return erreur.what();
    }
    ADD_FAILURE() << "accepté : " << requete.chemin;
    return {};
  }

  tandik::RegistreCommandes registre_;
};

// The body given to executerAppel fills "contenu" while the port from the JSON is kept, and
// non-ASCII UTF-8 with an emoji passes through unchanged.
TEST_F(AppelRequete, LeCorpsDevientLArgumentTexteLongSansPerdreLesAutres) {
  auto appel = tandik::preparerAppel(requete(), kJeton, registre_);
  EXPECT_EQ(appel.commande, "charger");
  EXPECT_EQ(tandik::executerAppel(registre_, std::move(appel), "déjà « là » 😀"),
            "8080:déjà « là » 😀");
}

// Même origine : WebKit n'ajoute pas « Origin », la page se reconnaît à son « Referer ».
TEST_F(AppelRequete, OrigineDeLHoteAnnonceeOuLueDansLeReferent) {
  for (const auto& [origine, referent] :
       std::vector<std::pair<std::optional<std::string_view>, std::optional<std::string_view>>>{
           {{}, "tandik://app/index.html"}, {"tandik://app", {}}}) {
    auto demande = requete();
    demande.origine = origine;
    demande.referent = referent;
    EXPECT_EQ(tandik::preparerAppel(demande, kJeton, registre_).commande, "charger");
  }
}

TEST_F(AppelRequete, LesPetitsArgumentsEchappesEnAsciiSontRelusEnUtf8) {
  registre_.enregistrer(
      {"nommer",
       {{"nom", tandik::TypeArgument::Texte}, {"contenu", tandik::TypeArgument::TexteLong}},
       [](const json& arguments) -> tandik::ResultatCommande {
         return arguments.at("nom").get<std::string>();
       }});
  auto demande = requete("/_pont/nommer");
  demande.autresArguments = R"({"nom":"\u00e9t\u00e9"})";
  EXPECT_EQ(tandik::executerAppel(registre_, tandik::preparerAppel(demande, kJeton, registre_), ""),
            "été");
}

// nom names the test instance, and extrait is a substring the error message must contain.
struct CasRefus {
  const char* nom;
  tandik::RequeteAppel requete;
  const char* extrait;
};

class AppelRefuse : public AppelRequete, public testing::WithParamInterface<CasRefus> {};

// refus calls only preparerAppel, so no command callback runs for a refused request.
TEST_P(AppelRefuse, RefuseAvantToutEffet) {
  const std::string message = refus(GetParam().requete);
  EXPECT_NE(message.find(GetParam().extrait), std::string::npos) << message;
}

// Expected phrase when the token, origin, referer, method or path is rejected.
constexpr const char* kEtrangere = "n'appartient pas à l'application";
// Expected phrase when the command is unknown or has no long-text argument.
constexpr const char* kPasEnCorps = "ne reçoit pas d'argument en corps de requête";

INSTANTIATE_TEST_SUITE_P(
    Provenances, AppelRefuse,
    testing::Values(
        CasRefus{"SansJeton", {"POST", "/_pont/charger", "tandik://app", {}, {}, "{}"}, kEtrangere},
        CasRefus{"JetonFaux",
                 {"POST",
                  "/_pont/charger",
                  "tandik://app",
                  {},
                  "0123456789abcdef0123456789abcdeF",
                  "{}"},
                 kEtrangere},
        CasRefus{"JetonTronque",
                 {"POST", "/_pont/charger", "tandik://app", {}, "0123", "{}"},
                 kEtrangere},
        CasRefus{"CadreOpaque", {"POST", "/_pont/charger", "null", {}, kJeton, "{}"}, kEtrangere},
        CasRefus{
            "SansOrigineNiReferent", {"POST", "/_pont/charger", {}, {}, kJeton, "{}"}, kEtrangere},
        CasRefus{"ReferentEtranger",
                 {"POST", "/_pont/charger", {}, "tandik://application/", kJeton, "{}"},
                 kEtrangere},
        CasRefus{"OrigineOpaqueMalgreLeReferent",
                 {"POST", "/_pont/charger", "null", "tandik://app/index.html", kJeton, "{}"},
                 kEtrangere},
        CasRefus{"AutreOrigine",
                 {"POST", "/_pont/charger", "tandik://appx", {}, kJeton, "{}"},
                 kEtrangere},
        CasRefus{"AutreMethode",
                 {"PUT", "/_pont/charger", "tandik://app", {}, kJeton, "{}"},
                 kEtrangere},
        CasRefus{
            "AutreChemin", {"POST", "/index.html", "tandik://app", {}, kJeton, "{}"}, kEtrangere},
        CasRefus{"CommandeSansTexteLong",
                 {"POST", "/_pont/etat", "tandik://app", {}, kJeton, "{}"},
                 kPasEnCorps},
        CasRefus{"CommandeInconnue",
                 {"POST", "/_pont/inconnue", "tandik://app", {}, kJeton, "{}"},
                 kPasEnCorps},
        CasRefus{"ArgumentsIllisibles",
                 {"POST", "/_pont/charger", "tandik://app", {}, kJeton, "{port"},
                 "mal formé"},
        CasRefus{"ArgumentsEnListe",
                 {"POST", "/_pont/charger", "tandik://app", {}, kJeton, "[1]"},
                 "mal formé"},
        CasRefus{"ArgumentObjet",
                 {"POST", "/_pont/charger", "tandik://app", {}, kJeton, R"({"port":{"a":1}})"},
                 "mal formé"},
        CasRefus{"CorpsAussiEnArgument",
                 {"POST", "/_pont/charger", "tandik://app", {}, kJeton, R"({"contenu":"x"})"},
                 "mal formé"}),
    [](const auto& info) { return std::string(info.param.nom); });

// With an estimate of 4 and a limit of 10, two 5-byte chunks reach exactly 10 bytes. An eleventh
// byte throws, and the message names the command. The 10 bytes already added can still be
// gathered, and the result keeps at least kMargeCorpsAppel bytes of spare capacity.
TEST(CorpsAppel, AccepteJusquALaBorneEtRefuseAuDela) {
  tandik::CorpsAppel corps("charger", 4, 10);
  corps.ajouter("12345");
  corps.ajouter("67890");
  try {
    corps.ajouter("x");
    ADD_FAILURE() << "onze octets acceptés";
  } catch (const tandik::ErreurCommande& erreur) {
    EXPECT_NE(std::string(erreur.what()).find("« charger »"), std::string::npos) << erreur.what();
  }
  const std::string texte = corps.reunir();
  EXPECT_EQ(texte, "1234567890");
  EXPECT_GE(texte.capacity(), texte.size() + tandik::kMargeCorpsAppel);
}

// L'estimation ne vient que de la page : démesurée, elle ne réserve que la borne et n'ouvre
// pas la porte à un corps plus grand.
TEST(CorpsAppel, EstimationBorneeQuiNeRelachePasLaBorne) {
  // "12" gives 36. An absent value, non-digits, a trailing space or a number too large to read all
  // give 0.
  EXPECT_EQ(tandik::estimationCorps("12"), 36U);
  for (const auto illisible :
       {std::optional<std::string_view>{}, std::optional<std::string_view>{"x"},
        std::optional<std::string_view>{"12 "},
        std::optional<std::string_view>{"99999999999999999999999"}})
    EXPECT_EQ(tandik::estimationCorps(illisible), 0U);
  // Even a very large estimate leaves the limit of 10 in force: a single 11-byte chunk is refused.
  tandik::CorpsAppel corps("charger", tandik::estimationCorps("6148914691236517205"), 10);
  EXPECT_THROW(corps.ajouter(std::string(11, 'x')), tandik::ErreurCommande);
}

}  // namespace
