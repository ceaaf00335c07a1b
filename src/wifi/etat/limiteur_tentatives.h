// Frein aux connexions manquées : un code PIN à six chiffres ne doit pas pouvoir être deviné
// depuis le réseau du bureau à force d'essais.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tandik {

class LimiteurTentatives {
 public:
  // Secondes d'attente restantes (arrondies au-dessus) quand l'identifiant est bloqué.
  std::optional<std::int64_t> secondesRestantes(const std::string& identifiant,
                                                std::int64_t maintenantMs) const;
  void echec(const std::string& identifiant, std::int64_t maintenantMs);
  void succes(const std::string& identifiant);

 private:
  struct Suivi {
    int echecsConsecutifs = 0;
    std::int64_t bloqueJusquaMs = 0;
  };
  std::map<std::string, Suivi> suivis_;
};

}  // namespace tandik
