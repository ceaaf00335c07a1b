/*
 * Resolves user directories on Linux from environment variables, the xdg-user-dirs file and the
 * account database. An empty variable counts as unset, and an XDG variable holding a relative path
 * is dropped. Documents comes from XDG_DOCUMENTS_DIR, then the user-dirs.dirs entry under the
 * config home, then HOME/Documents. The data directory falls back to a home directory taken from
 * HOME, then getpwuid_r, then the temporary directory.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "plateforme/chemins.h"

namespace tandik {
namespace {

// Les variables XDG relatives sont à ignorer, comme le veut la convention du bureau.
std::optional<std::filesystem::path> variableXdg(const char* nom) {
  auto valeur = variableEnvironnement(nom);
  if (valeur && !valeur->is_absolute()) return std::nullopt;
  return valeur;
}

// Valeur entre guillemets d'une ligne NOM="…" de user-dirs.dirs, antislashs retirés.
std::optional<std::string> valeurEntreGuillemets(std::string_view reste) {
  if (reste.empty() || reste.front() != '"') return std::nullopt;
  std::string valeur;
  for (std::size_t i = 1; i < reste.size(); ++i) {
    if (reste[i] == '"') return valeur;
    // A backslash makes the next character literal, so "a\"b" gives a"b; a backslash as the last
    // character is kept as is.
    if (reste[i] == '\\' && i + 1 < reste.size()) ++i;
    valeur.push_back(reste[i]);
  }
  // Without a closing quote the value is rejected and the caller moves on to the next line.
  return std::nullopt;
}

// Dossier des documents déclaré par xdg-user-dirs : "$HOME/…" ou un chemin absolu.
std::optional<std::filesystem::path> documentsDeclares(const std::filesystem::path& fichier) {
  std::ifstream flux(fichier);
  constexpr std::string_view cle = "XDG_DOCUMENTS_DIR=";
  for (std::string ligne; std::getline(flux, ligne);) {
    const auto debut = ligne.find_first_not_of(" \t");
    // Leading spaces and tabs are skipped; any other line, comments included, is ignored, and the
    // first usable matching line wins.
    if (debut == std::string::npos || ligne.compare(debut, cle.size(), cle) != 0) continue;
    const auto valeur = valeurEntreGuillemets(std::string_view(ligne).substr(debut + cle.size()));
    if (!valeur) continue;
    constexpr std::string_view maison = "$HOME";
    // "$HOMEX/..." is not a home prefix; it is not absolute either, so such a line is skipped.
    if (valeur->starts_with(maison) &&
        (valeur->size() == maison.size() || (*valeur)[maison.size()] == '/')) {
      auto home = variableEnvironnement("HOME");
      // If HOME is unset, the search ends here with no result, without reading later lines;
      // "$HOME/Docs" gives HOME/Docs.
      if (!home || valeur->size() == maison.size()) return home;
      return *home / valeur->substr(maison.size() + 1);
    }
    if (valeur->starts_with('/')) return std::filesystem::path(*valeur);
  }
  return std::nullopt;
}

// Dossier personnel, de HOME ou à défaut de la base des comptes.
std::filesystem::path dossierPersonnel() {
  if (const auto home = variableEnvironnement("HOME")) return *home;
  // 16384 bytes of string storage for getpwuid_r; on failure, no entry or an empty pw_dir, the
  // temporary directory is used.
  std::vector<char> tampon(16384);
  passwd entree{};
  passwd* resultat = nullptr;
  if (getpwuid_r(getuid(), &entree, tampon.data(), tampon.size(), &resultat) == 0 && resultat &&
      resultat->pw_dir && *resultat->pw_dir)
    return resultat->pw_dir;
  return dossierTemporaire();
}

}  // namespace

std::optional<std::filesystem::path> variableEnvironnement(const char* nom) {
  const char* valeur = std::getenv(nom);
  if (valeur == nullptr || *valeur == '\0') return std::nullopt;
  return std::filesystem::path(valeur);
}

std::filesystem::path dossierTemporaire() {
  return variableEnvironnement("TMPDIR").value_or("/tmp");
}

std::optional<std::filesystem::path> dossierDocumentsUtilisateur() {
  if (auto documents = variableXdg("XDG_DOCUMENTS_DIR")) return documents;
  const auto home = variableEnvironnement("HOME");
  auto configuration = variableXdg("XDG_CONFIG_HOME");
  if (!configuration && home) configuration = *home / ".config";
  if (configuration)
    if (auto declares = documentsDeclares(*configuration / "user-dirs.dirs")) return declares;
  if (home) return *home / "Documents";
  return std::nullopt;
}

std::filesystem::path dossierDonneesUtilisateur() {
  if (const auto donnees = variableXdg("XDG_DATA_HOME")) return *donnees;
  return dossierPersonnel() / ".local" / "share";
}

}  // namespace tandik
