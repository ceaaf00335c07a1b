/*
 * Starts one pthread with the requested stack size, runs the work on it and joins it, so the
 * caller blocks as for a plain call.
 */
#include <pthread.h>

#include "plateforme/fil_pile.h"

namespace tandik {
namespace {

void* lancer(void* travail) {
  (*static_cast<const std::function<void()>*>(travail))();
  return nullptr;
}

}  // namespace

bool executerSurFilAvecPile(std::size_t taillePile, const std::function<void()>& travail) {
  pthread_attr_t attributs;
  if (pthread_attr_init(&attributs) != 0) return false;
  pthread_t fil;
  // A size below the system minimum makes setstacksize fail, and then no thread is started.
  const bool cree =
      pthread_attr_setstacksize(&attributs, taillePile) == 0 &&
      pthread_create(&fil, &attributs, lancer, const_cast<std::function<void()>*>(&travail)) == 0;
  pthread_attr_destroy(&attributs);
  if (!cree) return false;
  // Joining keeps travail alive for the thread's whole run, which is why its address can be handed
  // over.
  pthread_join(fil, nullptr);
  return true;
}

}  // namespace tandik
