// Dossier des données locales de l'utilisateur, où l'hôte garde son état entre deux lancements.
#pragma once

#include <filesystem>
#include <optional>

namespace tandik {

// LOCALAPPDATA s'il est défini, sinon le dossier des données de l'utilisateur du bureau.
std::optional<std::filesystem::path> dossierDonneesLocales();

}  // namespace tandik
