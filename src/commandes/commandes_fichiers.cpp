#include "commandes/commandes_fichiers.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "commandes/assainir_nom.h"
#include "commandes/decoder_base64.h"
#include "commandes/dossier_documents.h"
#include "plateforme/ecriture_atomique.h"

namespace tandik {
namespace {

// Seul le lien court de WhatsApp peut quitter l'application, et seulement à la demande.
constexpr std::string_view kPrefixeWhatsApp = "https://wa.me/";

// Seuls les types de documents que l'application écrit sont remis au gestionnaire du bureau :
// un exécutable ou un lanceur écrit puis ouvert exécuterait du code.
bool ouvrable(const std::filesystem::path& fichier) {
  std::string extension = fichier.extension().string();
  for (char& caractere : extension)
    caractere = static_cast<char>(std::tolower(static_cast<unsigned char>(caractere)));
  return extension == ".pdf" || extension == ".csv" || extension == ".json" || extension == ".html";
}

// Au-delà, l'utilisateur a de toute façon une pile de copies à trier.
constexpr int kCopiesMax = 99;

// « Paie-liste.pdf », puis « Paie-liste-2.pdf »… : le rang s'insère avant la première extension,
// pour que « .tandik.json » reste entier.
std::vector<std::filesystem::path> nomsCandidats(const std::filesystem::path& dossier,
                                                 const std::string& nomFichier) {
  const auto point = nomFichier.find('.');
  const std::string base = nomFichier.substr(0, point);
  const std::string extension = point == std::string::npos ? "" : nomFichier.substr(point);
  std::vector<std::filesystem::path> candidats{dossier / nomFichier};
  for (int rang = 2; rang <= kCopiesMax; ++rang) {
    std::string nom = base;
    nom.append("-").append(std::to_string(rang)).append(extension);
    candidats.push_back(dossier / nom);
  }
  return candidats;
}

ResultatCommande enregistrerFichierLocal(const nlohmann::json& arguments, OuvreurSysteme& ouvreur) {
  const std::string nomDossier =
      assainir_nom(arguments.at("dossierApp").get<std::string>(), "TANDIK");
  const std::string nomFichier =
      assainir_nom(arguments.at("nomFichier").get<std::string>(), "document-tandik.pdf");
  const bool ouvrirApres = arguments.at("ouvrirApres").get<bool>();
  // Refusé avant toute écriture : rien n'est laissé derrière un appel refusé.
  if (ouvrirApres && !ouvrable(nomFichier))
    throw ErreurCommande(
        "Ouverture refusée : l'application n'ouvre que les documents PDF, CSV, JSON et HTML.");
  // Décodé avant toute écriture : un contenu invalide ne crée ni dossier ni fichier.
  const auto contenu = decoder_base64(arguments.at("contenuBase64").get<std::string>());

  const std::filesystem::path dossier = dossier_documents() / nomDossier;
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) throw ErreurCommande("Création dossier impossible : " + erreur.message());

  // Un fichier déjà là (un document précédent, peut-être annoté) n'est jamais écrasé : la copie
  // prend le nom libre suivant, et le chemin rendu le dit.
  std::filesystem::path fichier;
  try {
    fichier = ecrireFichierNeuf(nomsCandidats(dossier, nomFichier), contenu);
  } catch (const std::system_error& echec) {
    throw ErreurCommande("Écriture fichier impossible : " + echec.code().message());
  }

  if (ouvrirApres) {
    try {
      ouvreur.ouvrir(fichier.string());
    } catch (const std::exception&) {
      // Le fichier est bien enregistré : l'échec de l'ouverture n'est pas signalé.
    }
  }
  return fichier.string();
}

ResultatCommande ouvrirUrlExterne(const nlohmann::json& arguments, OuvreurSysteme& ouvreur) {
  const std::string url = arguments.at("url").get<std::string>();
  if (!url.starts_with(kPrefixeWhatsApp))
    throw ErreurCommande(
        "Lien refusé : seule l'ouverture de WhatsApp, à la demande de l'utilisateur, est "
        "autorisée.");
  try {
    ouvreur.ouvrir(url);
  } catch (const std::system_error& echec) {
    throw ErreurCommande("Ouverture externe impossible : " + echec.code().message());
  }
  return std::nullopt;
}

}  // namespace

void enregistrerCommandesFichiers(RegistreCommandes& registre, OuvreurSysteme& ouvreur) {
  registre.enregistrer({"enregistrer_fichier_local",
                        {{"dossierApp", TypeArgument::Texte},
                         {"nomFichier", TypeArgument::Texte},
                         {"contenuBase64", TypeArgument::Texte},
                         {"ouvrirApres", TypeArgument::Booleen}},
                        [&ouvreur](const nlohmann::json& arguments) {
                          return enregistrerFichierLocal(arguments, ouvreur);
                        }});
  registre.enregistrer({"ouvrir_url_externe",
                        {{"url", TypeArgument::Texte}},
                        [&ouvreur](const nlohmann::json& arguments) {
                          return ouvrirUrlExterne(arguments, ouvreur);
                        }});
}

}  // namespace tandik
