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
  // Corps annoncé par Content-Length : au plus 4 Mio pour une modification, 64 Kio pour les
  // routes d'accès ouvertes avant toute session ; au-delà, 413 sans lire le corps.
  std::size_t tailleMaxCorps = std::size_t{4} * 1024 * 1024;
  std::size_t tailleMaxCorpsAcces = std::size_t{64} * 1024;
  // Valeurs JSON d'un corps (objets, listes, éléments) : au-delà, le corps vaut un objet vide,
  // sans qu'aucun arbre soit construit.
  std::size_t elementsJsonMax = 50'000;
  // Gros corps (au-delà de la limite des routes d'accès) en mémoire à la fois, arbres compris
  // pour environ le double : les suivants attendent leur tour avant d'être lus.
  std::size_t memoireGrosCorps = std::size_t{32} * 1024 * 1024;
  // Imbrication JSON au-delà de laquelle un corps vaut un objet vide : la copie et l'écriture
  // récursives d'un corps plus profond épuiseraient la pile.
  std::size_t profondeurJsonMax = 512;

  // Chaque lecture et chaque écriture d'une connexion attend au plus ce délai ; la requête
  // entière doit être arrivée en 10 s ; une réponse doit partir à 32 Kio/s au moins (plus 10 s).
  std::chrono::seconds delaiLectureEcriture{5};
  std::chrono::seconds delaiRequete{10};
  std::size_t debitMinimalReponse = std::size_t{32} * 1024;
  // Connexions ouvertes à la fois ; les suivantes attendent dans la file du système. Une
  // connexion muette attend sans fil ; au plus 128 fils traitent celles qui ont parlé. Une même
  // adresse n'en tient pas plus de 16 : un appareil ne peut pas affamer les autres.
  int connexionsSimultanees = 512;
  std::size_t travailleurs = 128;
  int connexionsParAdresse = 16;
  // Connexion gardée entre deux requêtes : fermée après 15 s sans requête ou après 1000
  // requêtes. Après une réponse, le fil attend la requête suivante 50 ms au plus, puis rend la
  // connexion à l'attente sans fil : une connexion inactive n'occupe aucun fil.
  std::chrono::milliseconds delaiInactivite{15'000};
  std::size_t requetesParConnexion = 1000;
  std::chrono::milliseconds attenteRequeteSuivante{50};
  // Examen de l'écoute : un arrêt est remarqué en 30 ms au plus ; pause après une erreur.
  std::chrono::milliseconds attenteSondage{30};
  std::chrono::milliseconds attenteApresErreur{60};

  // Sessions : 24 heures au plus, 5 minutes d'inactivité au plus.
  std::int64_t dureeSessionMs = 86'400'000;
  std::int64_t inactiviteMaxMs = 300'000;
  // Libellé d'appareil gardé avec la session, en caractères.
  std::size_t longueurMaxLibelle = 80;
  // Sessions ouvertes par compte ; la plus ancienne est révoquée au-delà.
  std::size_t sessionsParCompte = 10;
  // Identifiants d'opérations déjà appliquées retenus contre les rejeux, et leur longueur.
  std::size_t operationsRetenues = 1000;
  std::size_t longueurMaxOperation = 64;
  // Versions et révision restent des entiers exacts en JavaScript (2^53 − 1).
  std::uint64_t entierSurMax = 9'007'199'254'740'991;
  // Corps compressés de l'instantané gardés pour une révision (un par compte et encodage).
  std::size_t corpsCompressesRetenus = 32;

  // Frein aux connexions manquées : blocage de 30 s au cinquième échec, doublé à chaque nouvel
  // échec jusqu'à 15 minutes.
  // Le frein compte par identifiant et adresse à la connexion, par adresse pour les codes
  // d'invitation ; il suit au plus 10 000 couples.
  int echecsToleres = 5;
  std::int64_t premierBlocageMs = 30'000;
  std::int64_t blocageMaxMs = std::int64_t{15} * 60'000;
  std::size_t tentativesSuivies = 10'000;
};

inline constexpr LimitesWifi kLimitesWifi{};

}  // namespace tandik
