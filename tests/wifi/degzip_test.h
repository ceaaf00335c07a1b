// Décompression gzip des corps servis, pour les comparer au texte d'origine.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

// Décompression gzip complète : zlib vérifie aussi la somme CRC-32 et la longueur finales.
inline std::string degzip(const std::string& octets) {
  z_stream flux{};
  EXPECT_EQ(inflateInit2(&flux, 15 + 16), Z_OK);
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.data()));
  flux.avail_in = static_cast<uInt>(octets.size());
  std::string sortie;
  char tampon[65536];
  int resultat = Z_OK;
  while (resultat == Z_OK) {
    flux.next_out = reinterpret_cast<Bytef*>(tampon);
    flux.avail_out = sizeof tampon;
    resultat = inflate(&flux, Z_NO_FLUSH);
    sortie.append(tampon, sizeof tampon - flux.avail_out);
  }
  inflateEnd(&flux);
  EXPECT_EQ(resultat, Z_STREAM_END);
  EXPECT_EQ(flux.avail_in, 0U) << "octets après la fin du flux";
  return sortie;
}
