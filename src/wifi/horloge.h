// Instants du serveur local : millisecondes depuis 1970 (UTC) et leur forme ISO 8601.
#pragma once

#include <cstdint>
#include <string>

namespace tandik {

std::int64_t maintenant_ms();

// AAAA-MM-JJTHH:MM:SS.mmmZ
std::string isoDepuisMs(std::int64_t ms);

std::string maintenant_iso();

}  // namespace tandik
