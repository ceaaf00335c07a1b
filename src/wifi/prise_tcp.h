// Descripteur de prise réseau fermé à la destruction.
#pragma once

#include <string>

namespace tandik {

class PriseTcp {
 public:
  explicit PriseTcp(int descripteur = -1) : descripteur_(descripteur) {}
  PriseTcp(PriseTcp&& autre) noexcept : descripteur_(autre.descripteur_) {
    autre.descripteur_ = -1;
  }
  PriseTcp& operator=(PriseTcp&& autre) noexcept;
  PriseTcp(const PriseTcp&) = delete;
  PriseTcp& operator=(const PriseTcp&) = delete;
  ~PriseTcp();

  int descripteur() const { return descripteur_; }
  bool valide() const { return descripteur_ >= 0; }

 private:
  int descripteur_;
};

// Description par le système d'une erreur errno.
std::string descriptionErreur(int code);

}  // namespace tandik
