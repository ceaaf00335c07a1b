/*
 * Works out this machine's address on the local network. For each probe target in order,
 * adresseLocaleVers gives a candidate address, and the first candidate that adresseLanAcceptable
 * admits is written out as dotted text.
 */
#include "wifi/http/decouverte_adresse.h"

#include <array>

namespace tandik {

bool adresseLanAcceptable(const AdresseIpv4& adresse) {
  if (adresse == AdresseIpv4{0, 0, 0, 0}) return false;
  if (adresse[0] == 127) return false;
  return !(adresse[0] == 169 && adresse[1] == 254);
}

std::string texteAdresse(const AdresseIpv4& adresse) {
  return std::to_string(adresse[0]) + "." + std::to_string(adresse[1]) + "." +
         std::to_string(adresse[2]) + "." + std::to_string(adresse[3]);
}

std::string decouvrirAdresseLan() {
  static constexpr std::array<const char*, 7> kSondes{
      "192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1",
      "10.0.0.1",    "172.16.0.1",  "8.8.8.8"};
  for (const char* sonde : kSondes) {
    const auto adresse = adresseLocaleVers(sonde, 80);
    if (adresse && adresseLanAcceptable(*adresse)) return texteAdresse(*adresse);
  }
  // This is reached when every probe fails or yields only rejected addresses.
  return "127.0.0.1";
}

}  // namespace tandik
