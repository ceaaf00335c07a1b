/*
 * A mutex-guarded hand-off of kept connections from worker threads to the accept loop, which
 * drains them each pass and, on shutdown, closes the gate and takes the rest.
 */
#include "wifi/serveur/connexions_gardees.h"

#include <utility>

namespace tandik {

void ConnexionsGardees::ouvrir() {
  std::lock_guard verrou(verrou_);
  ouvert_ = true;
}

std::vector<ConnexionOuverte> ConnexionsGardees::fermer() {
  std::lock_guard verrou(verrou_);
  ouvert_ = false;
  return std::exchange(rendues_, {});
}

bool ConnexionsGardees::rendre(ConnexionOuverte& connexion) {
  std::lock_guard verrou(verrou_);
  // Once closed, nothing is moved, so the caller still owns the socket.
  if (!ouvert_) return false;
  rendues_.push_back(std::move(connexion));
  return true;
}

std::vector<ConnexionOuverte> ConnexionsGardees::prendre() {
  std::lock_guard verrou(verrou_);
  return std::exchange(rendues_, {});
}

}  // namespace tandik
