// Corps compressés de l'instantané, produits une seule fois par révision et gardés : un appareil
// qui recharge la même révision ne coûte plus de compression.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "wifi/http/compression_corps.h"

namespace tandik {

// Un corps compressé, produit hors du verrou d'état par la première requête qui le demande ; les
// requêtes simultanées attendent ce résultat au lieu de compresser à leur tour.
class CorpsCompresse {
 public:
  const CorpsReponse& obtenir(const CorpsReponse& corps, Encodage encodage);
  // Vrai une fois le corps produit : le servir ne coûte plus que l'envoi.
  bool pret() const { return pret_.load(std::memory_order_acquire); }

 private:
  std::once_flag produit_;
  CorpsReponse compresse_;
  std::atomic<bool> pret_ = false;
};

// Compte et encodage d'un appareil qui a lu l'instantané compressé : il relira la révision
// suivante, que le serveur peut donc préparer pour lui dès le changement.
struct LecteurInstantane {
  nlohmann::json compte;
  Encodage encodage = Encodage::Aucun;
};

class CorpsCompresses {
 public:
  // Sous le verrou : l'entrée de l'étiquette (qui nomme déjà l'encodage) ; celles d'une autre
  // révision sont oubliées. Le lecteur est retenu pour les préparations suivantes.
  std::shared_ptr<CorpsCompresse> entree(std::uint64_t revision, const std::string& etiquette,
                                         LecteurInstantane lecteur);
  // Sous le verrou : les derniers lecteurs, au plus autant que d'entrées retenues, ceux qui lisent
  // en gzip d'abord (leur corps se prépare en quelques millisecondes).
  std::vector<LecteurInstantane> lecteurs() const;

 private:
  std::uint64_t revision_ = 0;
  std::unordered_map<std::string, std::shared_ptr<CorpsCompresse>> entrees_;
  // Clé : texte du compte et nom de l'encodage.
  std::unordered_map<std::string, LecteurInstantane> lecteurs_;
};

}  // namespace tandik
