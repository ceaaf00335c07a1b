// Emplacements fournis par le système d'exploitation.
#pragma once

#include <filesystem>
#include <optional>

namespace tandik {

// Valeur d'une variable d'environnement non vide.
std::optional<std::filesystem::path> variableEnvironnement(const char* nom);

// Dossier temporaire du système.
std::filesystem::path dossierTemporaire();

// Dossier « Documents » de l'utilisateur selon le bureau (XDG), s'il est connu.
std::optional<std::filesystem::path> dossierDocumentsUtilisateur();

// Dossier des données de l'utilisateur ($XDG_DATA_HOME, sinon ~/.local/share).
std::filesystem::path dossierDonneesUtilisateur();

}  // namespace tandik
