// Toutes les limites du serveur local, réunies ici : tailles, délais, plafonds et freins.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace tandik {

struct LimitesWifi {
  // Lecture d'une requête : en-têtes au plus 64 Kio, lus par morceaux de 4 Kio.
  std::size_t tailleMaxEnTetes = 65535;
  std::size_t tailleMorceauLecture = 4096;
  // Corps annoncé par Content-Length, au plus 4 Mio (toutes routes confondues).
  std::size_t tailleMaxCorps = std::size_t{4} * 1024 * 1024;
  // Imbrication JSON au-delà de laquelle un corps vaut un objet vide : la copie et l'écriture
  // récursives d'un corps plus profond épuiseraient la pile.
  std::size_t profondeurJsonMax = 512;

  // Chaque lecture et chaque écriture d'une connexion attend au plus ce délai.
  std::chrono::seconds delaiLectureEcriture{5};
  // Connexions traitées à la fois ; les suivantes attendent dans la file du système.
  int connexionsSimultanees = 128;
  // Examen de l'écoute : un arrêt est remarqué en 30 ms au plus ; pause après une erreur.
  std::chrono::milliseconds attenteSondage{30};
  std::chrono::milliseconds attenteApresErreur{60};

  // Sessions : 24 heures au plus, 5 minutes d'inactivité au plus.
  std::int64_t dureeSessionMs = 86'400'000;
  std::int64_t inactiviteMaxMs = 300'000;
  // Libellé d'appareil gardé avec la session, en caractères.
  std::size_t longueurMaxLibelle = 80;
  // Identifiants d'opérations déjà appliquées retenus contre les rejeux.
  std::size_t operationsRetenues = 1000;

  // Frein aux connexions manquées : blocage de 30 s au cinquième échec, doublé à chaque nouvel
  // échec jusqu'à 15 minutes.
  int echecsToleres = 5;
  std::int64_t premierBlocageMs = 30'000;
  std::int64_t blocageMaxMs = std::int64_t{15} * 60'000;
};

inline constexpr LimitesWifi kLimitesWifi{};

}  // namespace tandik
