// Écrivain unique du fichier d'état : les changements arrivés ensemble partent dans une seule
// écriture forcée sur disque, faite hors du verrou de l'état ; la dernière image gagne.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "wifi/etat_wifi.h"
#include "wifi/fichier_etat_wifi.h"

namespace tandik {

class EcrivainEtatWifi {
 public:
  // Sans dossier de base, rien n'est écrit et aucun fil n'est lancé.
  EcrivainEtatWifi(std::mutex& verrouEtat, const WifiState& etat,
                   std::optional<std::filesystem::path> base);
  // Les écritures demandées sont finies avant l'arrêt du fil.
  ~EcrivainEtatWifi();
  EcrivainEtatWifi(const EcrivainEtatWifi&) = delete;
  EcrivainEtatWifi& operator=(const EcrivainEtatWifi&) = delete;

  // Sous le verrou de l'état, après un changement à garder : numéro de l'écriture qui le
  // contiendra.
  std::uint64_t demander();
  // Hors du verrou : rend la main une fois sur disque une écriture qui contient ce changement
  // (ou une fois son échec constaté, ignoré comme toute erreur d'écriture de ce fichier).
  void attendre(std::uint64_t numero);

 private:
  void boucle();
  // Sous le verrou de l'état ; ne produit que les textes des modifications nouvelles en file.
  ImageEtatWifi prendreImage();

  std::mutex& verrouEtat_;
  const WifiState& etat_;
  const std::optional<std::filesystem::path> base_;

  std::mutex verrou_;
  std::condition_variable changement_;
  std::uint64_t demandes_ = 0;  // modifié sous les deux verrous
  std::uint64_t ecrites_ = 0;
  bool arret_ = false;

  // Propres au fil d'écriture : texte JSON des premières modifications de la file, séparées par
  // des virgules, et numéro de vidage de la file auquel il correspond.
  std::string texteFile_;
  std::size_t modificationsEcrites_ = 0;
  std::uint64_t vidageConnu_ = 0;

  std::thread fil_;
};

}  // namespace tandik
