// Sel répondu pour un identifiant sans compte actif : dérivé (SipHash-2-4) d'un secret tiré au
// lancement, il est le même à chaque demande du même identifiant et a la forme d'un vrai sel.
// Le réseau n'apprend ainsi pas quels identifiants existent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tandik {

class SelDerive {
 public:
  // Secret tiré de l'aléa du système.
  SelDerive();

  // 32 chiffres hexadécimaux minuscules, comme un sel de compte.
  std::string pour(std::string_view identifiant) const;

 private:
  std::array<std::uint64_t, 2> secret_;
};

}  // namespace tandik
