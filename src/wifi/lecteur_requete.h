// Lecture d'une requête HTTP/1.1 reçue par morceaux : en-têtes bornés, corps borné.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tandik {

struct RequeteHttp {
  std::string methode;  // en majuscules
  std::string chemin;   // décodé
  std::string requete;  // texte brut après le premier « ? »
  std::string jeton;    // jeton « Bearer » de l'en-tête authorization
  std::string corps;    // UTF-8 réparé
};

// Valeur d'un en-tête content-length : chiffres décimaux précédés au plus d'un « + » ; tout
// autre texte, ou un nombre trop grand, vaut 0 ; plafonnée à la taille maximale du corps.
std::size_t longueurContenu(std::string_view valeur);

class LecteurRequete {
 public:
  enum class Etape { EnTetes, Corps, Complete, Rejetee };

  // Ajoute les octets reçus ; rend l'étape atteinte.
  Etape ajouter(std::string_view morceau);
  // La connexion ne donne plus rien : un corps incomplet est pris tel quel, des en-têtes
  // incomplets font rejeter la requête.
  Etape terminer();

  Etape etape() const { return etape_; }
  // Valable à l'étape Complete.
  const RequeteHttp& requete() const { return requete_; }

 private:
  void lireEnTetes(std::string_view texte);
  void verifierCorps();

  Etape etape_ = Etape::EnTetes;
  std::string tampon_;
  std::size_t dejaCherche_ = 0;
  std::size_t longueurAttendue_ = 0;
  RequeteHttp requete_;
};

}  // namespace tandik
