/*
 * Serves the client's files. The root, /rejoindre-equipe and its sub-paths, and any path whose
 * last segment has no dot all get index.html with the Wi-Fi host marker inserted. Other paths are
 * looked up first among the embedded resources, then under ../dist. HEAD reuses the GET response
 * with sansCorps set.
 */
#include "wifi/routes/ressources_statiques.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "pont/type_contenu.h"
#include "wifi/texte_wifi.h"

namespace tandik {
namespace {

std::optional<Ressource> lireDistLocal(const std::string& relatif) {
  // Resolved against the process's current directory, not the executable's.
  const std::filesystem::path fichier = std::filesystem::path("../dist") / relatif;
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(fichier, erreur)) return std::nullopt;
  std::ifstream flux(fichier, std::ios::binary);
  if (!flux) return std::nullopt;
  std::string contenu{std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>()};
  // A read error flagged as bad discards the partly read content.
  if (flux.bad()) return std::nullopt;
  return Ressource{std::move(contenu), typeContenu(relatif)};
}

ReponseHttp pageClient() {
  const auto page = chercher_ressource("index.html");
  if (!page) return reponseTexte(404, "index.html introuvable");
  return {200, "text/html; charset=utf-8", insererMarqueurHote(reparerUtf8(page->contenu))};
}

bool estPageClient(std::string_view chemin) {
  constexpr std::string_view kRejoindre = "/rejoindre-equipe";
  // /rejoindre-equipe/abc matches through the '/' check, while /rejoindre-equipex does not.
  return chemin == "/" || chemin == kRejoindre ||
         (chemin.starts_with(kRejoindre) && chemin.size() > kRejoindre.size() &&
          chemin[kRejoindre.size()] == '/');
}

ReponseHttp reponseStatique(std::string_view chemin) {
  if (estPageClient(chemin)) return pageClient();
  // With no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path becomes the segment.
  const std::string_view dernierSegment = chemin.substr(chemin.rfind('/') + 1);
  // Extension-less paths such as /equipe/membres are routes of the page itself and get index.html;
  // /app.js is looked up as a file.
  if (dernierSegment.find('.') == std::string_view::npos) return pageClient();
  auto ressource = chercher_ressource(chemin);
  if (!ressource) return reponseTexte(404, "Not Found");
  return {200, std::move(ressource->typeContenu), std::move(ressource->contenu)};
}

}  // namespace

std::optional<Ressource> chercher_ressource(std::string_view chemin) {
  while (!chemin.empty() && chemin.front() == '/') chemin.remove_prefix(1);
  // Un octet nul couperait le nom de fichier passé au système.
  if (chemin.find("..") != std::string_view::npos || chemin.find('\0') != std::string_view::npos)
    return std::nullopt;
  // Embedded resources win, so a file on disk cannot replace one of them.
  if (auto integre = chercherIntegre(chemin)) return integre;
  return lireDistLocal(std::string(chemin));
}

std::string insererMarqueurHote(std::string_view html) {
  constexpr std::string_view kFinTete = "</head>";
  std::string resultat;
  // Without any </head>, the marker is simply put at the front.
  if (html.find(kFinTete) == std::string_view::npos) {
    resultat.reserve(kMarqueurHoteWifi.size() + html.size());
    resultat.append(kMarqueurHoteWifi).append(html);
    return resultat;
  }
  for (std::size_t position = 0;;) {
    const std::size_t trouve = html.find(kFinTete, position);
    if (trouve == std::string_view::npos) {
      resultat.append(html.substr(position));
      return resultat;
    }
    // The marker goes before every occurrence, so a page with two </head> gets two markers.
    resultat.append(html.substr(position, trouve - position)).append(kMarqueurHoteWifi);
    resultat.append(kFinTete);
    position = trouve + kFinTete.size();
  }
}

ReponseHttp servirStatique(std::string_view chemin, bool tete) {
  ReponseHttp reponse = reponseStatique(chemin);
  reponse.sansCorps = tete;
  return reponse;
}

}  // namespace tandik
