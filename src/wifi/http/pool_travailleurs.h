// Fils bornés qui traitent les connexions prêtes : une connexion muette n'en occupe aucun.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace tandik {

class PoolTravailleurs {
 public:
  explicit PoolTravailleurs(std::size_t maximum);
  PoolTravailleurs(const PoolTravailleurs&) = delete;
  PoolTravailleurs& operator=(const PoolTravailleurs&) = delete;

  // Un fil libre prend la tâche ; sans fil libre, un nouveau est lancé tant que le maximum n'est
  // pas atteint, sinon la tâche attend son tour. Lève std::system_error si aucun fil n'existe
  // et qu'aucun ne peut être lancé.
  void confier(std::function<void()> tache);
  // Fils en vie (en travail ou en attente de travail).
  std::size_t fils() const;

 private:
  // Partagé avec les fils, qui ne sont jamais attendus : ils finissent leur file puis s'arrêtent
  // d'eux-mêmes après un temps sans travail, même si le pool a disparu.
  struct Partage {
    std::mutex verrou;
    std::condition_variable travail;
    std::deque<std::function<void()>> taches;
    std::size_t fils = 0;
    std::size_t libres = 0;
  };
  static void travailler(const std::shared_ptr<Partage>& partage);

  const std::size_t maximum_;
  std::shared_ptr<Partage> partage_ = std::make_shared<Partage>();
};

}  // namespace tandik
