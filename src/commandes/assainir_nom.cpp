#include "commandes/assainir_nom.h"

#include <cstddef>

namespace tandik {
namespace {

bool estPermis(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '_' || c == '-' || c == '.';
}

bool estSuite(unsigned char c) { return (c & 0xC0) == 0x80; }

// Longueur de la séquence UTF-8 commençant en `debut` ; 1 pour un octet isolé ou invalide, afin
// qu'un caractère accentué ne donne qu'un seul « _ ».
std::size_t longueurCaractere(std::string_view texte, std::size_t debut) {
  const auto tete = static_cast<unsigned char>(texte[debut]);
  std::size_t longueur = 1;
  if (tete >= 0xC2 && tete <= 0xDF)
    longueur = 2;
  else if (tete >= 0xE0 && tete <= 0xEF)
    longueur = 3;
  else if (tete >= 0xF0 && tete <= 0xF4)
    longueur = 4;
  if (debut + longueur > texte.size()) return 1;
  for (std::size_t i = 1; i < longueur; ++i)
    if (!estSuite(static_cast<unsigned char>(texte[debut + i]))) return 1;
  return longueur;
}

}  // namespace

std::string assainir_nom(std::string_view texte, std::string_view defaut) {
  std::string nom;
  nom.reserve(texte.size());
  for (std::size_t i = 0; i < texte.size();) {
    const auto c = static_cast<unsigned char>(texte[i]);
    if (estPermis(c)) {
      nom.push_back(static_cast<char>(c));
      ++i;
    } else {
      nom.push_back('_');
      i += longueurCaractere(texte, i);
    }
  }

  // Après le remplacement, l'espace est le seul blanc qui puisse rester.
  const auto debut = nom.find_first_not_of(' ');
  if (debut == std::string::npos) return std::string(defaut);
  nom = nom.substr(debut, nom.find_last_not_of(' ') - debut + 1);

  const auto premierUtile = nom.find_first_not_of('.');
  if (premierUtile == std::string::npos) return std::string(defaut);
  nom = nom.substr(premierUtile, nom.find_last_not_of('.') - premierUtile + 1);

  if (nom.find("..") != std::string::npos) return std::string(defaut);
  return nom;
}

}  // namespace tandik
