// Routes JSON appelées par les autres appareils. Chacune travaille sur l'état verrouillé par
// l'appelant et rend la réponse toute prête, écrite après libération du verrou.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wifi/etat/etat_wifi.h"
#include "wifi/http/corps_compresses.h"
#include "wifi/http/negociation_http.h"
#include "wifi/http/reponse_http.h"

namespace tandik {

struct ResultatRoute {
  ResultatRoute() = default;
  ResultatRoute(ReponseHttp reponseRoute, bool sauver = false)
      : reponse(std::move(reponseRoute)), sauverEtat(sauver) {}

  ReponseHttp reponse;
  bool sauverEtat = false;  // sessions, opérations appliquées ou révision à enregistrer
  // Corps à remplacer hors du verrou par sa forme compressée, produite une fois par révision.
  std::shared_ptr<CorpsCompresse> compression;
  Encodage encodage = Encodage::Aucun;
  // Un corps compressé de la révision reste à produire à part (Brotli servi plus tard).
  bool preparationDemandee = false;
};

// En-têtes de négociation d'une lecture de l'instantané. Sans aucun des deux, la réponse reste
// celle d'avant la négociation (pages plus anciennes) : ni étiquette ni compression.
struct NegociationInstantane {
  std::optional<std::string_view> encodagesAcceptes;
  std::optional<std::string_view> siAucuneCorrespondance;
};

// Hors du verrou : compresse le corps si l'appareil l'a demandé, pour qu'une compression de
// plusieurs mégaoctets ne retienne ni les autres appareils ni la fenêtre.
void completerReponse(ResultatRoute& resultat);
// Sous le verrou : les instantanés compressés de la révision courante pour les appareils qui ont
// lu la précédente ; `completerReponse` les produit ensuite hors du verrou.
std::vector<ResultatRoute> instantanesAPreparer(WifiState& etat);

ResultatRoute routeInfo(WifiState& etat);
ResultatRoute routeSalt(WifiState& etat, std::string_view requete);
// `adresse` : celle de l'appareil, pour le frein aux essais.
ResultatRoute routeRejoindre(WifiState& etat, const nlohmann::json& corps,
                             std::int64_t maintenantMs, std::string_view adresse = "");
ResultatRoute routeLogin(WifiState& etat, const nlohmann::json& corps, std::int64_t maintenantMs,
                         std::string_view adresse = "");
ResultatRoute routeSnapshot(WifiState& etat, std::string_view jeton, std::int64_t maintenantMs,
                            const NegociationInstantane& negociation = {});
ResultatRoute routeMutate(WifiState& etat, std::string_view jeton, const nlohmann::json& corps,
                          std::int64_t maintenantMs);
// Refus d'une modification par un compte qui ne peut rien écrire : il se décide sur la session
// seule, avant même de lire le corps.
std::optional<ReponseHttp> refusLectureSeule(const nlohmann::json& compte);
ResultatRoute routeLogout(WifiState& etat, std::string_view jeton);

}  // namespace tandik
