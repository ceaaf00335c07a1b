// Modifie des variables d'environnement le temps d'un test et rend leurs valeurs d'origine.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Changes go through definir or retirer. The destructor restores each variable these methods
// touched to the value it had before the first change.
class EnvironnementTemporaire {
 public:
  EnvironnementTemporaire() = default;
  EnvironnementTemporaire(const EnvironnementTemporaire&) = delete;
  EnvironnementTemporaire& operator=(const EnvironnementTemporaire&) = delete;

  // Each recorded variable is set back to its old value, or unset again if it was absent at first.
  ~EnvironnementTemporaire() {
    for (const auto& [nom, valeur] : originales_) {
      if (valeur)
        setenv(nom.c_str(), valeur->c_str(), 1);
      else
        unsetenv(nom.c_str());
    }
  }

  void definir(const std::string& nom, const std::string& valeur) {
    memoriser(nom);
    setenv(nom.c_str(), valeur.c_str(), 1);
  }

  void retirer(const std::string& nom) {
    memoriser(nom);
    unsetenv(nom.c_str());
  }

 private:
  // Only the first call for a given name records a value. Later definir or retirer calls on that
  // name still restore the value from before this object existed.
  void memoriser(const std::string& nom) {
    if (originales_.count(nom)) return;
    const char* valeur = std::getenv(nom.c_str());
    originales_[nom] = valeur ? std::optional<std::string>(valeur) : std::nullopt;
  }

  // nullopt means the variable was unset, which is kept distinct from a variable set to an empty
  // string.
  std::map<std::string, std::optional<std::string>> originales_;
};
