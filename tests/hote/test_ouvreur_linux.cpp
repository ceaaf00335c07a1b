/*
 * Checks the Linux opener built by tandik::creerOuvreurSysteme. A fake xdg-open placed first in
 * PATH records the argument it gets. That argument must equal the target byte for byte, even with
 * spaces, quotes, $(...) and backticks, and no shell substitution may run. A second test leaves
 * only an empty folder in PATH and expects std::system_error with no_such_file_or_directory.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <thread>

#include "dossier_temporaire_test.h"
#include "environnement_test.h"
#include "plateforme/ouvreur_systeme.h"

namespace fs = std::filesystem;

namespace {

// Un faux xdg-open placé en tête du PATH recopie son argument dans « cible ».
void installerFauxXdgOpen(const fs::path& dossier) {
  const fs::path script = dossier / "xdg-open";
  // The script writes cible.part and then renames it to cible, so the polling test never reads a
  // half-written file. printf '%s' adds no newline to the argument.
  std::ofstream(script) << "#!/bin/sh\n"
                           "printf '%s' \"$1\" > \"$(dirname \"$0\")/cible.part\"\n"
                           "mv \"$(dirname \"$0\")/cible.part\" \"$(dirname \"$0\")/cible\"\n";
  // owner_all replaces the permission bits, so the owner can execute the script.
  fs::permissions(script, fs::perms::owner_all);
}

std::string attendreCible(const fs::path& fichier) {
  // Garde-fou contre un blocage, pas une mesure de durée.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 20 ms because ouvrir may return before the script has finished. If 30 s pass
  // without the file, reading it gives an empty string and the comparison fails.
  while (!fs::exists(fichier) && std::chrono::steady_clock::now() < limite)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream flux(fichier, std::ios::binary);
  return {std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
}

TEST(OuvreurLinux, TransmetLaCibleSansInterpreteur) {
  const DossierTemporaire dossier;
  installerFauxXdgOpen(dossier.chemin());
  EnvironnementTemporaire environnement;
  const char* chemin = std::getenv("PATH");
  // Falls back to /usr/bin:/bin when PATH is unset, so the script can still run dirname and mv.
  environnement.definir("PATH",
                        dossier.chemin().string() + ":" + (chemin ? chemin : "/usr/bin:/bin"));

  const std::string cible =
      dossier.chemin().string() + "/mon dossier/$(touch piege);`id` \"x\".pdf";
  tandik::creerOuvreurSysteme()->ouvrir(cible);

  EXPECT_EQ(attendreCible(dossier.chemin() / "cible"), cible);
  // The file piege is looked for both in the working directory and in the temporary folder, the
  // two places a substituted touch could create it.
  EXPECT_FALSE(fs::exists("piege"));
  EXPECT_FALSE(fs::exists(dossier.chemin() / "piege"));
}

TEST(OuvreurLinux, LancementImpossibleLeveUneErreurSysteme) {
  const DossierTemporaire vide;
  EnvironnementTemporaire environnement;
  environnement.definir("PATH", vide.chemin().string());
  try {
    tandik::creerOuvreurSysteme()->ouvrir("https://wa.me/242");
    FAIL() << "lancement réussi sans xdg-open";
  } catch (const std::system_error& erreur) {
    EXPECT_EQ(erreur.code(), std::errc::no_such_file_or_directory);
  }
}

}  // namespace
