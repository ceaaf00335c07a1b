/*
 * Caches compressed snapshot bodies by label for a single revision; each body is produced once
 * through std::call_once. The cache also remembers which account and encoding read them, so that
 * the next revision can be prepared ahead of time.
 */
#include "wifi/http/corps_compresses.h"

#include <algorithm>

#include "wifi/limites_wifi.h"

namespace tandik {

const CorpsReponse& CorpsCompresse::obtenir(const CorpsReponse& corps, Encodage encodage) {
  std::call_once(produit_, [&] {
    compresse_ = compresser(corps, encodage);
    // The release store pairs with the acquire load in pret(), so a thread that sees true also
    // sees compresse_ fully written.
    pret_.store(true, std::memory_order_release);
  });
  return compresse_;
}

std::shared_ptr<CorpsCompresse> CorpsCompresses::entree(std::uint64_t revision,
                                                        const std::string& etiquette,
                                                        LecteurInstantane lecteur) {
  std::string cle = lecteur.compte.dump();
  cle += nomEncodage(lecteur.encodage);
  // When a new key would exceed the limit, the reader map is emptied completely. An existing key
  // just has its value replaced.
  if (!lecteurs_.contains(cle) && lecteurs_.size() >= kLimitesWifi.corpsCompressesRetenus)
    lecteurs_.clear();
  lecteurs_.insert_or_assign(std::move(cle), std::move(lecteur));
  // Une entrée par compte et par encodage : au-delà de la borne, la mémoire reste contenue au
  // prix de compressions refaites.
  if (revision != revision_ || entrees_.size() >= kLimitesWifi.corpsCompressesRetenus) {
    entrees_.clear();
    revision_ = revision;
  }
  auto& entree = entrees_[etiquette];
  if (!entree) entree = std::make_shared<CorpsCompresse>();
  return entree;
}

std::vector<LecteurInstantane> CorpsCompresses::lecteurs() const {
  std::vector<LecteurInstantane> liste;
  liste.reserve(lecteurs_.size());
  for (const auto& [cle, lecteur] : lecteurs_) liste.push_back(lecteur);
  // Readers are grouped by their Encodage value; the order within a group follows the unordered
  // map.
  std::ranges::stable_sort(liste, {}, &LecteurInstantane::encodage);
  return liste;
}

}  // namespace tandik
