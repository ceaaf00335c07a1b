// Mémoire des gros corps de requête lus à la fois : au-delà, une requête attend, sans lire son
// corps, qu'un autre corps ait été traité. Des centaines de gros corps envoyés ensemble, même par
// des sessions valables, ne tiennent ainsi jamais plus que ce budget en mémoire.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace tandik {

class BudgetCorps {
 public:
  explicit BudgetCorps(std::size_t octets) : total_(octets) {}

  // Réserve `octets` avant l'échéance ; faux si la place ne s'est pas libérée à temps. Un corps
  // plus grand que tout le budget l'attend entier.
  bool reserver(std::size_t octets, std::chrono::steady_clock::time_point echeance);
  // Rend une réservation ; quand plus aucun gros corps n'est en mémoire, ce que l'allocateur
  // garde de leurs arbres est rendu au système.
  void rendre(std::size_t octets);

 private:
  const std::size_t total_;
  std::size_t pris_ = 0;
  std::mutex verrou_;
  std::condition_variable libere_;
};

// Réservation rendue à sa destruction.
class ReservationCorps {
 public:
  ReservationCorps(BudgetCorps& budget, std::size_t octets) : budget_(budget), octets_(octets) {}
  ReservationCorps(const ReservationCorps&) = delete;
  ReservationCorps& operator=(const ReservationCorps&) = delete;
  ~ReservationCorps() { budget_.rendre(octets_); }

 private:
  BudgetCorps& budget_;
  const std::size_t octets_;
};

}  // namespace tandik
