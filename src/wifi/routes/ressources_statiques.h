// Fichiers du client servis aux autres appareils : la page et ses ressources.
#pragma once

#include <optional>
#include <string_view>

#include "pont/contenu_integre.h"
#include "wifi/http/reponse_http.h"

namespace tandik {

// Fichier intégré, sinon fichier du dossier « ../dist » relatif au dossier courant (construction
// de développement). Un chemin qui contient « .. » n'est jamais trouvé.
std::optional<Ressource> chercher_ressource(std::string_view chemin);

// Élément qui signale à la page qu'elle a été servie par l'hôte Wi-Fi.
inline constexpr std::string_view kMarqueurHoteWifi =
    R"(<meta name="tandik-wifi-host" content="1" />)";

// Place le marqueur devant chaque « </head> », ou en tête s'il n'y en a pas.
std::string insererMarqueurHote(std::string_view html);

// Réponse à un GET ou un HEAD hors des routes de l'API.
ReponseHttp servirStatique(std::string_view chemin, bool tete);

}  // namespace tandik
