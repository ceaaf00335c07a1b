/*
 * Counts the bytes reserved by request bodies against a fixed total, and wakes waiters whenever
 * bytes are returned.
 */
#include "wifi/http/budget_corps.h"

#include <algorithm>

#include "plateforme/memoire_rendue.h"

namespace tandik {

bool BudgetCorps::reserver(std::size_t octets, std::chrono::steady_clock::time_point echeance) {
  // Capping at total_ lets an oversized body go ahead once the budget is empty; rendre applies the
  // same cap.
  const std::size_t demande = std::min(octets, total_);
  std::unique_lock verrou(verrou_);
  if (!libere_.wait_until(verrou, echeance, [&] { return pris_ + demande <= total_; }))
    return false;
  pris_ += demande;
  return true;
}

void BudgetCorps::rendre(std::size_t octets) {
  bool plusRien = false;
  {
    std::lock_guard verrou(verrou_);
    pris_ -= std::min(octets, total_);
    plusRien = pris_ == 0;
  }
  libere_.notify_all();
  if (plusRien) rendreMemoireLibre();
}

}  // namespace tandik
