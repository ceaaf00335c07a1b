#include "wifi/http/pool_travailleurs.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace tandik {
namespace {

// Un fil sans travail pendant ce délai s'arrête : le serveur au repos ne garde aucun fil.
constexpr std::chrono::seconds kRepos{30};

}  // namespace

PoolTravailleurs::PoolTravailleurs(std::size_t maximum) : maximum_(maximum) {}

void PoolTravailleurs::confier(std::function<void()> tache) {
  std::unique_lock verrou(partage_->verrou);
  partage_->taches.push_back(std::move(tache));
  if (partage_->libres < partage_->taches.size() && partage_->fils < maximum_) {
    try {
      std::thread(travailler, partage_).detach();
      ++partage_->fils;
    } catch (const std::system_error&) {
      // Les fils déjà là prendront la tâche ; sans aucun fil, elle ne serait jamais traitée.
      if (partage_->fils == 0) {
        partage_->taches.pop_back();
        throw;
      }
    }
  }
  verrou.unlock();
  partage_->travail.notify_one();
}

std::size_t PoolTravailleurs::fils() const {
  std::lock_guard verrou(partage_->verrou);
  return partage_->fils;
}

void PoolTravailleurs::travailler(const std::shared_ptr<Partage>& partage) {
  std::unique_lock verrou(partage->verrou);
  for (;;) {
    ++partage->libres;
    const bool travail =
        partage->travail.wait_for(verrou, kRepos, [&] { return !partage->taches.empty(); });
    --partage->libres;
    if (!travail) {
      --partage->fils;
      return;
    }
    auto tache = std::move(partage->taches.front());
    partage->taches.pop_front();
    verrou.unlock();
    tache();
    verrou.lock();
  }
}

}  // namespace tandik
