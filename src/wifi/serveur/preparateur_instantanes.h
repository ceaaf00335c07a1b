// Fil qui prépare l'instantané d'une nouvelle révision dès le changement, hors du chemin des
// requêtes : texte des tables refait, corps compressés produits pour les appareils qui lisaient
// la précédente. Une lecture arrivée entre-temps attend le corps en cours ou le produit elle-même.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "wifi/etat/etat_wifi.h"

namespace tandik {

class PreparateurInstantanes {
 public:
  PreparateurInstantanes(std::mutex& verrouEtat, WifiState& etat);
  // Une préparation en cours est finie avant l'arrêt du fil.
  ~PreparateurInstantanes();
  PreparateurInstantanes(const PreparateurInstantanes&) = delete;
  PreparateurInstantanes& operator=(const PreparateurInstantanes&) = delete;

  // Après un changement de révision, hors du verrou de l'état ; plusieurs demandes rapprochées
  // ne font qu'une préparation, celle de la dernière révision.
  void demander();

 private:
  void boucle();

  std::mutex& verrouEtat_;
  WifiState& etat_;
  std::mutex verrou_;
  std::condition_variable changement_;
  bool demande_ = false;
  bool arret_ = false;
  std::thread fil_;
};

}  // namespace tandik
