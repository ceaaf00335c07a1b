// Dossier vide propre à un test, supprimé avec son contenu à la fin.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class DossierTemporaire {
 public:
  // mkdtemp replaces the XXXXXX suffix in the string's own buffer and creates the directory, so
  // modele then holds the real path. On failure the constructor throws, and no destructor runs for
  // this object.
  DossierTemporaire() {
    std::string modele = (std::filesystem::temp_directory_path() / "tandik-test-XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) throw std::runtime_error("mkdtemp impossible");
    chemin_ = modele;
  }
  // Copying is deleted so that two objects never remove the same directory.
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  // Removal errors go into an error_code, so the destructor never throws even when the directory
  // is already gone.
  ~DossierTemporaire() {
    std::error_code ignoree;
    std::filesystem::remove_all(chemin_, ignoree);
  }

  const std::filesystem::path& chemin() const { return chemin_; }

 private:
  std::filesystem::path chemin_;
};
