/*
 * Tests the two file commands registered by enregistrerCommandesFichiers.
 * enregistrer_fichier_local decodes Base64 and writes under USERPROFILE/Documents/<app folder>,
 * and ouvrir_url_externe hands links to an opener. The fixture points USERPROFILE at a fresh
 * temporary folder and replaces the desktop opener with FauxOuvreur, so writes and launches can be
 * checked without touching a real profile. The tests cover name cleaning, never overwriting an
 * existing file (numbered suffixes are added), refusals that write or open nothing, the message
 * for each system error, and the exact link form that is accepted.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "base64_test.h"
#include "commandes/commandes_fichiers.h"
#include "dossier_temporaire_test.h"
#include "environnement_test.h"
#include "main/commandes_hote.h"
#include "wifi/serveur/wifi_runtime.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Remplace le gestionnaire du bureau : note chaque cible, ou échoue comme un lancement impossible.
class FauxOuvreur : public tandik::OuvreurSysteme {
 public:
  // When echec is set, throws a system_error with that errno before recording anything, so cibles
  // only lists launches that succeeded.
  void ouvrir(const std::string& cible) override {
    if (echec) throw std::system_error(*echec, std::generic_category(), "lancement");
    cibles.push_back(cible);
  }
  std::vector<std::string> cibles;
  std::optional<int> echec;
};

// Reads the whole file in binary mode, so NUL and 0xFF bytes are compared as they are.
std::string lire(const fs::path& chemin) {
  std::ifstream flux(chemin, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

// Tout ce qui existe sous `racine`, en chemins relatifs.
std::set<std::string> arborescence(const fs::path& racine) {
  // The recursive walk lists directories as well as files, so tests can compare the full set of
  // entries that were created.
  std::set<std::string> entrees;
  for (const auto& entree : fs::recursive_directory_iterator(racine))
    entrees.insert(fs::relative(entree.path(), racine).string());
  return entrees;
}

// Gives the same message text that the commands append after their error prefixes.
std::string messageSysteme(int code) { return std::generic_category().message(code); }

class CommandesFichiers : public testing::Test {
 protected:
  // USERPROFILE is set before the commands are registered, so every write lands in the temporary
  // profile.
  CommandesFichiers() {
    environnement_.definir("USERPROFILE", profil_.chemin().string());
    tandik::enregistrerCommandesFichiers(registre_, ouvreur_);
  }

  // Runs the command by name with its four JSON arguments; on success the result holds the full
  // path written.
  tandik::ResultatCommande enregistrer(const std::string& dossierApp, const std::string& nomFichier,
                                       const std::string& contenuBase64, bool ouvrirApres) {
    return registre_.executer("enregistrer_fichier_local", json{{"dossierApp", dossierApp},
                                                                {"nomFichier", nomFichier},
                                                                {"contenuBase64", contenuBase64},
                                                                {"ouvrirApres", ouvrirApres}});
  }

  tandik::ResultatCommande ouvrirUrl(const std::string& url) {
    return registre_.executer("ouvrir_url_externe", json{{"url", url}});
  }

  // Message d'erreur de la commande, ou échec du test si elle réussit.
  template <class Appel>
  std::string erreurDe(Appel appel) {
    // Only ErreurCommande is caught; any other exception leaves the test as an error.
    try {
      appel();
    } catch (const tandik::ErreurCommande& erreur) {
      return erreur.what();
    }
    ADD_FAILURE() << "la commande a réussi";
    return {};
  }

  const fs::path& profil() const { return profil_.chemin(); }

  // Members are destroyed in reverse order: the registry and opener go first, then the environment
  // is restored, then the temporary profile is deleted.
  DossierTemporaire profil_;
  EnvironnementTemporaire environnement_;
  FauxOuvreur ouvreur_;
  tandik::RegistreCommandes registre_;
};

struct CasNoms {
  std::string dossierApp;
  std::string nomFichier;
  std::string dossierAttendu;
  std::string fichierAttendu;
};

class NomsEnregistrement : public CommandesFichiers, public testing::WithParamInterface<CasNoms> {};

// The content includes NUL and 0xFF, to check that binary bytes survive both decoding and writing.
TEST_P(NomsEnregistrement, EcritSousDocumentsEtRendLeCheminComplet) {
  const CasNoms& cas = GetParam();
  const std::vector<unsigned char> contenu{'%', 'P', 'D', 'F', 0, 0xFF, '\n'};

  const auto resultat = enregistrer(cas.dossierApp, cas.nomFichier, encoderBase64(contenu), false);

  const fs::path attendu = profil() / "Documents" / cas.dossierAttendu / cas.fichierAttendu;
  EXPECT_EQ(resultat, attendu.string());
  EXPECT_EQ(lire(attendu), std::string(contenu.begin(), contenu.end()));
  // Rien d'autre n'est écrit, ni hors du dossier de l'application ni en fichier temporaire.
  const fs::path documents = fs::path("Documents");
  // Exactly three entries must exist (Documents, the app folder and the file), so no temporary
  // file is left and nothing is written elsewhere.
  EXPECT_EQ(
      arborescence(profil()),
      (std::set<std::string>{documents.string(), (documents / cas.dossierAttendu).string(),
                             (documents / cas.dossierAttendu / cas.fichierAttendu).string()}));
}

// A traversal file name falls back to document-tandik.pdf, and an empty app folder becomes
// "TANDIK". "../.." gives "_", "/etc/passwd" becomes "_etc_passwd", and accented letters become
// '_'.
INSTANTIATE_TEST_SUITE_P(Noms, NomsEnregistrement,
                         testing::Values(CasNoms{"TANDIK Rodarev OD Aze", "fiche-agent.pdf",
                                                 "TANDIK Rodarev OD Aze", "fiche-agent.pdf"},
                                         CasNoms{"Mon application", "../../x.pdf",
                                                 "Mon application", "document-tandik.pdf"},
                                         CasNoms{"", "   ", "TANDIK", "document-tandik.pdf"},
                                         CasNoms{"../..", "/etc/passwd", "_", "_etc_passwd"},
                                         CasNoms{"Paie", "état été.csv", "Paie", "_tat _t_.csv"}));

// "QUJD$" holds an invalid character, so the command fails before any folder is created, and
// nothing is opened even though ouvrirApres is true.
TEST_F(CommandesFichiers, Base64InvalideNeCreeRien) {
  EXPECT_EQ(erreurDe([&] { enregistrer("TANDIK", "x.pdf", "QUJD$", true); }),
            "Caractère base64 invalide");
  EXPECT_TRUE(fs::is_empty(profil()));
  EXPECT_TRUE(ouvreur_.cibles.empty());
}

// Repeated names get "-2" and then "-3" before the extension. For "dad.tandik.json" the suffix
// goes before ".tandik.json", giving "dad-2.tandik.json". The first file keeps its 10000 bytes.
TEST_F(CommandesFichiers, NeRemplaceJamaisUnFichierExistant) {
  const std::string ancien(10000, 'a');
  const auto premier =
      enregistrer("TANDIK", "Paie-liste.pdf", encoderBase64(octetsDe(ancien)), false);
  const auto deuxieme =
      enregistrer("TANDIK", "Paie-liste.pdf", encoderBase64(octetsDe("b")), false);
  const auto troisieme =
      enregistrer("TANDIK", "Paie-liste.pdf", encoderBase64(octetsDe("c")), true);
  const auto sauvegarde =
      enregistrer("TANDIK", "dad.tandik.json", encoderBase64(octetsDe("d")), false);
  const auto autreSauvegarde =
      enregistrer("TANDIK", "dad.tandik.json", encoderBase64(octetsDe("e")), false);

  const fs::path dossier = profil() / "Documents" / "TANDIK";
  EXPECT_EQ(premier, (dossier / "Paie-liste.pdf").string());
  EXPECT_EQ(deuxieme, (dossier / "Paie-liste-2.pdf").string());
  EXPECT_EQ(troisieme, (dossier / "Paie-liste-3.pdf").string());
  EXPECT_EQ(autreSauvegarde, (dossier / "dad-2.tandik.json").string());
  EXPECT_EQ(lire(dossier / "Paie-liste.pdf"), ancien);
  EXPECT_EQ(lire(dossier / "Paie-liste-3.pdf"), "c");
  EXPECT_EQ(lire(*sauvegarde), "d");
  // Le fichier ouvert est la nouvelle copie, pas l'ancien document.
  EXPECT_EQ(ouvreur_.cibles, std::vector<std::string>{*troisieme});
  EXPECT_EQ(arborescence(dossier),
            (std::set<std::string>{"Paie-liste.pdf", "Paie-liste-2.pdf", "Paie-liste-3.pdf",
                                   "dad.tandik.json", "dad-2.tandik.json"}));
}

// a.pdf and a-2.pdf through a-99.pdf are taken as directories, which makes 1 + 98 = 99 entries.
// The command then fails with EEXIST, and the count stays at 99.
TEST_F(CommandesFichiers, TousLesNomsPrisRienNEstEcrit) {
  const fs::path dossier = profil() / "Documents" / "TANDIK";
  fs::create_directories(dossier / "a.pdf");
  for (int rang = 2; rang <= 99; ++rang)
    fs::create_directories(dossier / ("a-" + std::to_string(rang) + ".pdf"));
  EXPECT_EQ(erreurDe([&] { enregistrer("TANDIK", "a.pdf", "QQ==", false); }),
            "Écriture fichier impossible : " + messageSysteme(EEXIST));
  EXPECT_EQ(arborescence(dossier).size(), 99U);
}

// With ouvrirApres false the file is written, but the opener is never called.
TEST_F(CommandesFichiers, OuvrirApresFauxNeLanceRien) {
  enregistrer("TANDIK", "a.pdf", "QQ==", false);
  EXPECT_TRUE(ouvreur_.cibles.empty());
}

// The opener receives exactly the path the command returned.
TEST_F(CommandesFichiers, OuvrirApresVraiOuvreLeFichierEcrit) {
  const auto chemin = enregistrer("TANDIK", "a.pdf", "QQ==", true);
  ASSERT_TRUE(chemin.has_value());
  EXPECT_EQ(ouvreur_.cibles, std::vector<std::string>{*chemin});
}

class OuvertureApresEnregistrement : public CommandesFichiers,
                                     public testing::WithParamInterface<const char*> {};

// The extension check ignores case. A name made only of spaces falls back to document-tandik.pdf,
// which is a PDF and so may be opened.
TEST_P(OuvertureApresEnregistrement, DocumentsDeLApplicationOuverts) {
  const auto chemin = enregistrer("TANDIK", GetParam(), "QQ==", true);
  ASSERT_TRUE(chemin.has_value());
  EXPECT_EQ(ouvreur_.cibles, std::vector<std::string>{*chemin});
}

INSTANTIATE_TEST_SUITE_P(Types, OuvertureApresEnregistrement,
                         testing::Values("a.pdf", "b.CSV", "c.json", "d.Html", "  "));

class OuvertureRefusee : public CommandesFichiers,
                         public testing::WithParamInterface<const char*> {};

// The refusal comes before any write, and the same name is accepted once ouvrirApres is false.
TEST_P(OuvertureRefusee, RienEcritNiOuvert) {
  EXPECT_EQ(erreurDe([&] { enregistrer("TANDIK", GetParam(), "QQ==", true); }),
            "Ouverture refusée : l'application n'ouvre que les documents PDF, CSV, JSON et HTML.");
  EXPECT_TRUE(ouvreur_.cibles.empty());
  EXPECT_TRUE(arborescence(profil()).empty());
  // Sans ouverture, le même nom s'enregistre.
  EXPECT_TRUE(enregistrer("TANDIK", GetParam(), "QQ==", false).has_value());
}

// Only the last extension counts ("x.pdf.sh" is refused), and ".htm" is not treated as ".html".
INSTANTIATE_TEST_SUITE_P(Autres, OuvertureRefusee,
                         testing::Values("x.desktop", "x.sh", "x.exe", "x.pdf.sh", "x.htm", "x"));

// When the opener fails after the write, no error is raised: the path is still returned and the
// file holds "A".
TEST_F(CommandesFichiers, EchecDOuvertureNonSignale) {
  ouvreur_.echec = ENOENT;
  const auto chemin = enregistrer("TANDIK", "a.pdf", "QQ==", true);
  ASSERT_TRUE(chemin.has_value());
  EXPECT_EQ(lire(*chemin), "A");
}

// A regular file named Documents blocks folder creation, and the command reports ENOTDIR.
TEST_F(CommandesFichiers, DossierImpossibleACreer) {
  std::ofstream(profil() / "Documents") << "un fichier à la place du dossier";
  EXPECT_EQ(erreurDe([&] { enregistrer("TANDIK", "a.pdf", "QQ==", false); }),
            "Création dossier impossible : " + messageSysteme(ENOTDIR));
}

// A 304-character name exceeds the file name length limit, so ENAMETOOLONG is reported.
TEST_F(CommandesFichiers, FichierImpossibleAEcrire) {
  const std::string nomTropLong = std::string(300, 'a') + ".pdf";
  EXPECT_EQ(erreurDe([&] { enregistrer("TANDIK", nomTropLong, "QQ==", false); }),
            "Écriture fichier impossible : " + messageSysteme(ENAMETOOLONG));
  // Le fichier temporaire ne reste pas derrière l'échec.
  EXPECT_TRUE(fs::is_empty(profil() / "Documents" / "TANDIK"));
}

class UrlAcceptee : public CommandesFichiers, public testing::WithParamInterface<std::string> {};

// An accepted link gives an empty result and reaches the opener unchanged.
TEST_P(UrlAcceptee, TransmetLeLienAuGestionnaire) {
  EXPECT_EQ(ouvrirUrl(GetParam()), std::nullopt);
  EXPECT_EQ(ouvreur_.cibles, std::vector<std::string>{GetParam()});
}

INSTANTIATE_TEST_SUITE_P(WhatsApp, UrlAcceptee,
                         testing::Values("https://wa.me/242061234567",
                                         "https://wa.me/242061234567?text=Bonjour%20%C3%A0%20vous",
                                         "https://wa.me/"));

class UrlRefusee : public CommandesFichiers, public testing::WithParamInterface<std::string> {};

// A refused link gets a message naming WhatsApp, and nothing is launched.
TEST_P(UrlRefusee, RefuseSansRienLancer) {
  const std::string message = erreurDe([&] { ouvrirUrl(GetParam()); });
  EXPECT_NE(message.find("WhatsApp"), std::string::npos) << message;
  EXPECT_TRUE(ouvreur_.cibles.empty());
}

// Scheme and host must match exactly, in lower case, using https and followed by a slash. A
// leading space, a longer host, a file URL, a local path and an empty string are all refused.
INSTANTIATE_TEST_SUITE_P(Autres, UrlRefusee,
                         testing::Values("https://WA.ME/242061234567", "HTTPS://wa.me/242",
                                         "http://wa.me/242061234567", "https://wa.me",
                                         "https://wa.me.exemple.org/242", " https://wa.me/242",
                                         "file:///etc/passwd", "/root/Documents/a.pdf", ""));

// For links, an opener failure is reported as an error, unlike the silent failure after saving a
// file.
TEST_F(CommandesFichiers, LancementImpossibleSignale) {
  ouvreur_.echec = ENOENT;
  EXPECT_EQ(erreurDe([&] { ouvrirUrl("https://wa.me/242061234567"); }),
            "Ouverture externe impossible : " + messageSysteme(ENOENT));
}

// enregistrerCommandesHote is given an EtatsPartages holding a WifiRuntime. The test checks that
// both file commands are among the host's commands.
TEST(CommandesHote, EnregistreLesCommandesFichiers) {
  tandik::RegistreCommandes registre;
  tandik::EtatsPartages etats;
  etats.enregistrer(std::make_shared<tandik::WifiRuntime>(tandik::ConfigurationWifi{}));
  FauxOuvreur ouvreur;
  tandik::enregistrerCommandesHote(registre, etats, ouvreur);
  EXPECT_TRUE(registre.contient("enregistrer_fichier_local"));
  EXPECT_TRUE(registre.contient("ouvrir_url_externe"));
}

}  // namespace
