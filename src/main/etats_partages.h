// Objets d'état partagés entre les commandes et les fils du serveur local, repérés par leur type.
#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace tandik {

class EtatsPartages {
 public:
  template <class T>
  void enregistrer(std::shared_ptr<T> objet) {
    objets_[std::type_index(typeid(T))] = std::move(objet);
  }

  template <class T>
  std::shared_ptr<T> obtenir() const {
    const auto trouve = objets_.find(std::type_index(typeid(T)));
    if (trouve == objets_.end()) throw std::logic_error("état partagé non enregistré");
    return std::static_pointer_cast<T>(trouve->second);
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> objets_;
};

}  // namespace tandik
