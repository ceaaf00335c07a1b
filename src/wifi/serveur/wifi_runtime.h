// Objet partagé du serveur local, un par processus : drapeau de marche et état verrouillé.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "plateforme/sonde_udp.h"
#include "wifi/etat/ecrivain_etat_wifi.h"
#include "wifi/etat/etat_wifi.h"
#include "wifi/http/budget_corps.h"
#include "wifi/http/pool_travailleurs.h"
#include "wifi/limites_wifi.h"
#include "wifi/serveur/connexions_gardees.h"
#include "wifi/serveur/preparateur_instantanes.h"

namespace tandik {

struct ConfigurationWifi {
  // Les réglages d'essai, rarement donnés, gardent leur valeur par défaut.
  explicit ConfigurationWifi(std::string adresse = "0.0.0.0",
                             std::optional<std::filesystem::path> dossier = std::nullopt)
      : adresseEcoute(std::move(adresse)), dossierDonnees(std::move(dossier)) {}

  // Adresse d'écoute IPv4 ; une adresse de bouclage est aussi l'adresse annoncée.
  std::string adresseEcoute;
  // Dossier qui tient lieu de LOCALAPPDATA pour le fichier d'état ; sans lui, rien n'est gardé.
  std::optional<std::filesystem::path> dossierDonnees;
  // Port essayé en premier à la place de celui que demande le client (0 : aucun).
  std::uint16_t portImpose = 0;
  // Nom annoncé à la place de l'adresse (vide : aucun) ; l'en-tête Host doit alors le porter.
  std::string nomAnnonce;
  // Connexion gardée : inactivité et nombre de requêtes au-delà desquels elle est fermée.
  std::chrono::milliseconds delaiInactivite = kLimitesWifi.delaiInactivite;
  std::size_t requetesParConnexion = kLimitesWifi.requetesParConnexion;
};

class WifiRuntime {
 public:
  explicit WifiRuntime(ConfigurationWifi configuration);

  const ConfigurationWifi configuration;
  std::atomic<bool> actif{false};
  std::mutex verrou;
  WifiState etat;  // sous `verrou`
  // Seul à écrire le fichier d'état ; demandé sous `verrou`, attendu hors de lui.
  EcrivainEtatWifi ecrivain;
  // Instantané de la nouvelle révision préparé dès le changement ; demandé hors de `verrou`.
  PreparateurInstantanes preparateur;
  // Fils des connexions qui ont parlé.
  PoolTravailleurs travailleurs{kLimitesWifi.travailleurs};
  // Connexions gardées rendues par les fils à la boucle d'acceptation, qui attend leur requête
  // suivante sans fil.
  ConnexionsGardees connexionsGardees;
  // Gros corps lus à la fois.
  BudgetCorps grosCorps{kLimitesWifi.memoireGrosCorps};

  // Réserve une place de connexion ; faux si aucune ne s'est libérée pendant l'attente.
  bool reserverConnexion(std::chrono::milliseconds attente);
  void libererConnexion();
  // Compte une connexion de plus pour cette adresse ; faux (rien compté) si elle en tient déjà
  // autant que permis.
  bool entrerAdresse(const AdresseIpv4& adresse);
  void sortirAdresse(const AdresseIpv4& adresse);
  // Attend que les connexions en cours soient finies, au plus `attente`.
  bool attendreConnexionsFinies(std::chrono::milliseconds attente);

  // Boucle d'acceptation : une seule à la fois, même après un arrêt suivi d'un redémarrage.
  void debutBoucle();
  void finBoucle();
  void attendreFinBoucle();

 private:
  std::mutex verrouCompteurs_;
  std::condition_variable changementCompteurs_;
  int connexionsEnCours_ = 0;
  std::map<AdresseIpv4, int> connexionsParAdresse_;
  bool boucleEnCours_ = false;
};

}  // namespace tandik
