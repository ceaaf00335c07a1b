#include "main/contexte_application.h"

#include <stdexcept>

#include "plateforme/chemins.h"

namespace tandik {

std::string politiqueSecuriteHote() {
  // Scripts : les fichiers de l'origine seulement, jamais d'évaluation de texte ; la coquille
  // ajoute à cette dernière directive l'empreinte des scripts en ligne de chaque page intégrée.
  // Cadres : l'impression n'utilise qu'un cadre vide de la page (about:blank, sans script), que
  // cette directive ne vise pas ; aucun autre document, même de l'origine (blob:), ne se charge
  // dans un cadre, où ses scripts atteindraient le pont de la page.
  return "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
         "img-src 'self' data: blob:; "
         "font-src 'self' data:; "
         "connect-src 'self' tandik: http://127.0.0.1:* http://localhost:*; "
         "frame-src 'none'; object-src 'none'; base-uri 'self'; "
         "script-src 'self'";
}

ContexteApplication construireContexte() {
  if (!chercherIntegre("/index.html"))
    throw std::runtime_error("la page index.html manque dans la table intégrée");
  const auto donnees = dossierDonneesUtilisateur() / kIdentifiantApplication;
  const auto cacheBase = variableEnvironnement("XDG_CACHE_HOME");
  const auto home = variableEnvironnement("HOME");
  const auto cache = (cacheBase ? *cacheBase
                      : home    ? *home / ".cache"
                                : dossierTemporaire()) /
                     kIdentifiantApplication;
  return ContexteApplication{
      .identifiantApplication = kIdentifiantApplication,
      .fenetre = {.etiquette = "main",
                  .titre = "TANDIK Rodarev OD Aze",
                  .largeur = 1200,
                  .hauteur = 800,
                  .largeurMinimale = 360,
                  .hauteurMinimale = 560},
      .pageInitiale = "index.html",
      .iconeFenetre = "/medias/logos/logo-256.png",
      .politiqueSecurite = politiqueSecuriteHote(),
      .servirFichier = [](std::string_view chemin) { return chercherIntegre(chemin); },
      .dossierDonnees = donnees,
      .dossierCache = cache,
  };
}

}  // namespace tandik
