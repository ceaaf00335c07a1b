// Pilote en ligne de commande du serveur local, sans fenêtre : lit des commandes en lignes JSON
// {"commande": nom, "arguments": {…}} sur l'entrée standard et écrit pour chacune une ligne
// {"ok": true, "resultat": texte ou null} ou {"ok": false, "erreur": texte}.
//
// Options : --local (écoute sur 127.0.0.1 seulement), --dossier-donnees DOSSIER (tient lieu de
// LOCALAPPDATA pour le fichier d'état).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "plateforme/donnees_locales.h"
#include "pont/registre_commandes.h"
#include "wifi/http/reponse_http.h"
#include "wifi/serveur/commandes_wifi.h"
#include "wifi/serveur/wifi_runtime.h"

namespace {

using namespace tandik;

std::optional<ConfigurationWifi> lireOptions(int argc, char** argv) {
  ConfigurationWifi configuration{"0.0.0.0", dossierDonneesLocales()};
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--local") {
      configuration.adresseEcoute = "127.0.0.1";
    } else if (option == "--dossier-donnees" && i + 1 < argc) {
      configuration.dossierDonnees = std::filesystem::path(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  return configuration;
}

nlohmann::json executerLigne(const RegistreCommandes& registre, const std::string& ligne) {
  const auto demande = nlohmann::json::parse(ligne, nullptr, false);
  if (demande.is_discarded() || !demande.is_object() || !demande.contains("commande") ||
      !demande["commande"].is_string())
    return {{"ok", false},
            {"erreur", "Ligne illisible : {\"commande\": nom, \"arguments\": {…}} attendu"}};
  try {
    const auto resultat = registre.executer(demande["commande"].get<std::string>(),
                                            demande.value("arguments", nlohmann::json::object()));
    return {{"ok", true}, {"resultat", resultat ? nlohmann::json(*resultat) : nlohmann::json()}};
  } catch (const ErreurCommande& erreur) {
    return {{"ok", false}, {"erreur", erreur.what()}};
  }
}

}  // namespace

int main(int argc, char** argv) {
  const auto configuration = lireOptions(argc, argv);
  if (!configuration) {
    std::cerr << "Usage : " << argv[0] << " [--local] [--dossier-donnees DOSSIER]\n";
    return 2;
  }
  const auto runtime = std::make_shared<WifiRuntime>(*configuration);
  RegistreCommandes registre;
  enregistrerCommandesWifi(registre, runtime);

  // Sans synchronisation avec stdio, une ligne de plusieurs mégaoctets se lit d'un bloc.
  std::ios::sync_with_stdio(false);
  for (std::string ligne; std::getline(std::cin, ligne);) {
    if (ligne.empty()) continue;
    const std::string reponse = jsonCompact(executerLigne(registre, ligne));
    // Une ligne d'instantané de plusieurs mégaoctets est rendue avant la réponse : elle n'est
    // retenue ni jusqu'à la ligne suivante, ni dans la mémoire mesurée une fois la réponse reçue.
    std::string().swap(ligne);
    std::cout << reponse << '\n' << std::flush;
  }

  runtime->actif.store(false);
  runtime->attendreFinBoucle();
  // Des fils de connexion encore bloqués ne doivent pas survivre aux objets globaux.
  if (!runtime->attendreConnexionsFinies(std::chrono::seconds(12))) std::_Exit(0);
  return 0;
}
