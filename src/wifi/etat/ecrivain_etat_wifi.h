// Écrivain unique du fichier d'état : les changements arrivés ensemble partent dans une seule
// écriture forcée sur disque, faite hors du verrou de l'état. Les modifications acceptées ne
// font qu'allonger un journal ; le fichier entier n'est réécrit que pour les autres changements
// (sessions, tirage) ou quand le journal dépasse la taille de l'état.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "plateforme/fichier_ajout.h"
#include "wifi/etat/etat_wifi.h"
#include "wifi/etat/fichier_etat_wifi.h"

namespace tandik {

class EcrivainEtatWifi {
 public:
  // Sans dossier de base, rien n'est écrit et aucun fil n'est lancé.
  EcrivainEtatWifi(std::mutex& verrouEtat, WifiState& etat,
                   std::optional<std::filesystem::path> base);
  // Les écritures demandées sont finies avant l'arrêt du fil.
  ~EcrivainEtatWifi();
  EcrivainEtatWifi(const EcrivainEtatWifi&) = delete;
  EcrivainEtatWifi& operator=(const EcrivainEtatWifi&) = delete;

  // Sous le verrou de l'état, après un changement à garder : numéro de l'écriture qui le
  // contiendra. Sans `complet`, le changement n'est que l'ajout de modifications en file.
  std::uint64_t demander(bool complet = true);
  // Sous le verrou de l'état : numéro de la dernière écriture demandée. L'attendre assure que
  // tout changement déjà accepté est sur disque.
  std::uint64_t derniere();
  // Hors du verrou : rend la main une fois sur disque une écriture qui contient ce changement
  // (ou une fois son échec constaté, ignoré comme toute erreur d'écriture de ce fichier).
  void attendre(std::uint64_t numero);

 private:
  // Ce qu'un tour d'écriture emporte, préparé sous le verrou de l'état.
  struct Tour {
    std::uint64_t numero = 0;
    std::optional<ImageEtatWifi> image;  // réécriture complète
    std::string enregistrement;          // sinon, ajout au journal
  };

  void boucle();
  // Sous le verrou de l'état.
  Tour preparer(bool forcerComplet);
  // Met en texte les modifications entrées en file depuis le tour précédent ; vrai si la file a
  // été tirée entre-temps et que son texte repart de zéro.
  bool suivreFile();
  // Hors du verrou ; faux si le journal n'a pas pu être allongé.
  bool ajouterAuJournal(const std::string& enregistrement);
  void reecrire(const ImageEtatWifi& image);

  std::mutex& verrouEtat_;
  WifiState& etat_;
  const std::optional<std::filesystem::path> base_;

  std::mutex verrou_;
  std::condition_variable changement_;
  std::uint64_t demandes_ = 0;  // modifiés sous les deux verrous
  bool completDemande_ = false;
  std::uint64_t ecrites_ = 0;
  bool arret_ = false;

  // Propres au fil d'écriture : texte JSON des premières modifications de la file, séparées par
  // des virgules, numéro de vidage de la file auquel il correspond et longueur de ce texte déjà
  // sur disque (fichier ou journal).
  std::string texteFile_;
  std::size_t modificationsEcrites_ = 0;
  std::uint64_t vidageConnu_ = 0;
  std::size_t texteSurDisque_ = 0;
  // Le journal ne sert qu'après une réécriture complète réussie dans ce processus, qui l'a vidé :
  // rien d'abîmé ni d'une autre génération ne précède ses ajouts.
  std::optional<FichierAjout> journal_;
  std::filesystem::path fichierEtat_;
  std::uint64_t tailleEtat_ = 0;

  std::thread fil_;
};

}  // namespace tandik
