// Reprise, au redémarrage, des modifications acquittées mais pas encore tirées par le poste
// principal : elles reprennent leur place dans la file et dans les tables servies.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>

#include "wifi/etat/etat_wifi.h"

namespace tandik {

class ModificationsEnFile {
 public:
  explicit ModificationsEnFile(WifiState& etat);
  // Faux si ce n'est pas une modification ou si elle est déjà en file : un redémarrage dans le
  // même processus relit le fichier alors que la file est encore en mémoire.
  bool reprendre(const nlohmann::json& modification);

 private:
  WifiState& etat_;
  std::unordered_set<std::string> operations_;
};

}  // namespace tandik
