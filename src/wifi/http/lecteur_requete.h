// Lecture d'une requête HTTP/1.1 reçue par morceaux : en-têtes bornés, corps borné.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tandik {

struct RequeteHttp {
  std::string methode;      // en majuscules
  std::string chemin;       // décodé
  std::string requete;      // texte brut après le premier « ? »
  std::string jeton;        // jeton « Bearer » de l'en-tête authorization
  std::string hote;         // en-tête host, tel quel
  std::string typeContenu;  // en-tête content-type, en minuscules
  // En-têtes accept-encoding et if-none-match, absents ou joints par « , » s'ils se répètent.
  std::optional<std::string> encodagesAcceptes;
  std::optional<std::string> siAucuneCorrespondance;
  std::size_t longueurAnnoncee = 0;  // content-length
  bool corpsTropGrand = false;       // annoncé au-delà de toute limite : ni lu ni gardé
  bool longueurInvalide = false;     // content-length illisible : la requête est refusée
  std::string corps;                 // UTF-8 réparé
  std::string adresseDistante;       // remplie par la connexion
  std::string adresseLocale;         // adresse par laquelle l'appareil est arrivé
  // La connexion peut servir à la requête suivante : HTTP/1.1 sans « Connection: close », ou
  // HTTP/1.0 avec « Connection: keep-alive ». Jamais avec un Transfer-Encoding : ce corps-là
  // n'est pas lu, ses octets seraient pris pour une autre requête.
  bool connexionPersistante = false;
};

// Valeur d'un en-tête content-length : chiffres décimaux précédés au plus d'un « + » ; rien pour
// tout autre texte ; un nombre trop grand vaut SIZE_MAX (au-delà de toute limite).
std::optional<std::size_t> longueurContenu(std::string_view valeur);

class LecteurRequete {
 public:
  enum class Etape { EnTetes, Corps, Complete, Rejetee };

  // Ajoute les octets reçus ; rend l'étape atteinte.
  Etape ajouter(std::string_view morceau);
  // La connexion ne donne plus rien (ou le délai est passé) : une requête incomplète est
  // rejetée, jamais traitée avec un corps tronqué.
  Etape terminer();

  Etape etape() const { return etape_; }
  // Le corps ne sert pas (requête sans corps attendu) : ses octets sont lus sans être gardés.
  void ignorerCorps();

  // En-têtes valables dès l'étape Corps, corps à l'étape Complete.
  const RequeteHttp& requete() const { return requete_; }
  // La requête complète, corps compris, rendue sans copie : le lecteur ne sert plus.
  RequeteHttp prendreRequete() { return std::move(requete_); }
  // Octets reçus après la fin de la requête complète : le début de la suivante, envoyée sans
  // attendre la réponse.
  std::string prendreReste() { return std::move(reste_); }

 private:
  void lireEnTetes(std::string_view texte);
  void verifierCorps();
  void lireConnexion(std::string_view valeur);

  Etape etape_ = Etape::EnTetes;
  std::string tampon_;
  std::string reste_;
  std::size_t dejaCherche_ = 0;
  std::size_t longueurAttendue_ = 0;
  std::size_t dejaIgnores_ = 0;
  bool corpsIgnore_ = false;
  bool fermetureDemandee_ = false;
  bool maintienDemande_ = false;
  bool transfertEncode_ = false;
  RequeteHttp requete_;
};

}  // namespace tandik
