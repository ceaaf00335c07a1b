// Données de départ communes aux tests du serveur local.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "wifi/etat/etat_wifi.h"

// Fixed reference time in milliseconds, the unit of the *_ms fields built by sessionTest.
inline constexpr std::int64_t kMaintenantTest = 1'780'000'000'000;

// The salt and hash fields are plain text derived from id, so each account's values differ. actif
// defaults to true and premier_acces is false.
inline nlohmann::json compteTest(const std::string& id, const std::string& identifiant,
                                 const std::string& role, bool actif = true) {
  return {{"id", id},
          {"identifiant", identifiant},
          {"nom_complet", "Nom " + identifiant},
          {"role", role},
          {"actif", actif},
          {"sel_hex", "sel-" + id},
          {"pin_hash_hex", "pin-" + id},
          {"mot_de_passe_hash_hex", ""},
          {"premier_acces", false}};
}

// Builds a session that is not revoked. Times are used as given, so an expiration in the past
// gives an already expired session.
inline nlohmann::json sessionTest(const std::string& jeton, const std::string& compteId,
                                  std::int64_t derniereActivite, std::int64_t expiration) {
  return {{"token", jeton},
          {"compte_id", compteId},
          {"derniere_activite_ms", derniereActivite},
          {"expire_le_ms", expiration},
          {"revoquee", false}};
}
