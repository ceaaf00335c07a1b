// Dossier de base des fichiers enregistrés pour l'utilisateur.
#pragma once

#include <filesystem>

namespace tandik {

// USERPROFILE/Documents si USERPROFILE est défini ; sinon, sous Linux, le dossier Documents du
// bureau ; sinon LOCALAPPDATA ; sinon le dossier temporaire du système.
std::filesystem::path dossier_documents();

}  // namespace tandik
