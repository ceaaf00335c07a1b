// Configuration de l'application fixée à la construction : fenêtre, politique, fichiers.
#pragma once

#include "plateforme/coquille_webview.h"

namespace tandik {

inline constexpr const char* kIdentifiantApplication = "cg.rodarev.rezurav-ed";

// Politique de sécurité des pages HTML servies à la vue web.
std::string politiqueSecuriteHote();

// Lève std::runtime_error si la table intégrée ne contient pas la page du client.
ContexteApplication construireContexte();

}  // namespace tandik
