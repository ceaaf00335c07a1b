// Fichier où l'on ne fait qu'ajouter à la fin, chaque ajout forcé sur disque.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace tandik {

// Fichier privé (lisible par son seul propriétaire), ouvert au premier ajout et gardé ouvert :
// un ajout ne coûte qu'une écriture et un forçage, pas une ouverture.
class FichierAjout {
 public:
  explicit FichierAjout(std::filesystem::path fichier);
  ~FichierAjout();
  FichierAjout(const FichierAjout&) = delete;
  FichierAjout& operator=(const FichierAjout&) = delete;

  // Ajoute le contenu puis le force sur disque. Lève std::system_error ; un ajout interrompu
  // peut laisser une fin incomplète, que le lecteur doit savoir reconnaître.
  void ajouter(std::span<const unsigned char> contenu);
  // Ramène le fichier à zéro octet (absent, il le reste). Lève std::system_error.
  void vider();
  // Octets ajoutés depuis l'ouverture ou le dernier vidage.
  std::uint64_t taille() const { return taille_; }

 private:
  void fermer();

  const std::filesystem::path fichier_;
  int descripteur_ = -1;
  std::uint64_t taille_ = 0;
};

}  // namespace tandik
