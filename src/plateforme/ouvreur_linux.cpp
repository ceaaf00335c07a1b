#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "plateforme/ouvreur_systeme.h"

extern char** environ;

namespace tandik {
namespace {

// xdg-open choisit le gestionnaire du bureau ; lancé sans interpréteur de commandes, la cible
// n'est jamais réinterprétée.
class OuvreurXdg final : public OuvreurSysteme {
 public:
  void ouvrir(const std::string& cible) override {
    std::string programme = "xdg-open";
    std::string argument = cible;
    char* const arguments[] = {programme.data(), argument.data(), nullptr};
    pid_t processus = 0;
    const int erreur =
        posix_spawnp(&processus, programme.c_str(), nullptr, nullptr, arguments, environ);
    if (erreur != 0) throw std::system_error(erreur, std::generic_category(), "xdg-open");
    // On n'attend pas le gestionnaire, mais il faut le récolter pour ne pas laisser de zombie.
    std::thread([processus] {
      while (waitpid(processus, nullptr, 0) == -1 && errno == EINTR) {
      }
    }).detach();
  }
};

}  // namespace

std::unique_ptr<OuvreurSysteme> creerOuvreurSysteme() { return std::make_unique<OuvreurXdg>(); }

}  // namespace tandik
