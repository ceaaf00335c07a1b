// Connexions ouvertes qui attendent leur requête sans occuper de fil, et le passage par lequel
// un fil rend à la boucle d'acceptation une connexion gardée après sa réponse.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "plateforme/prise_tcp.h"

namespace tandik {

struct ConnexionOuverte {
  PriseTcp prise;
  AdresseIpv4 distante{};
  // Fermée si rien n'est arrivé d'ici là.
  std::chrono::steady_clock::time_point echeance;
  // Requêtes déjà servies sur cette connexion (0 : tout juste acceptée).
  std::size_t requetesServies = 0;
  // Octets déjà reçus par la boucle d'acceptation, que le fil reprend avant de lire la suite.
  std::string dejaLu;
  // Adresses en texte, lues une fois pour toutes les requêtes de la connexion.
  std::string texteDistante;
  std::string texteLocale;
};

class ConnexionsGardees {
 public:
  // La boucle d'acceptation reçoit les connexions rendues tant qu'elle tourne.
  void ouvrir();
  // Fin de la boucle : plus rien n'est reçu ; rend celles qui attendaient, à fermer.
  std::vector<ConnexionOuverte> fermer();
  // Faux quand la boucle ne tourne plus : la connexion reste à l'appelant, qui la ferme.
  bool rendre(ConnexionOuverte& connexion);
  std::vector<ConnexionOuverte> prendre();

 private:
  std::mutex verrou_;
  std::vector<ConnexionOuverte> rendues_;
  bool ouvert_ = false;
};

}  // namespace tandik
