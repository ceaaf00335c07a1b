#include "wifi/compression_corps.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <climits>
#include <new>
#include <stdexcept>

namespace tandik {
namespace {

// Niveaux choisis pour compresser plusieurs mégaoctets de JSON en une fraction de seconde, au
// cinquième de leur taille au moins.
constexpr int kNiveauGzip = 6;
constexpr int kQualiteBrotli = 5;
constexpr int kFenetreBrotli = 22;

std::string gzip(const CorpsReponse& corps) {
  z_stream flux{};
  if (deflateInit2(&flux, kNiveauGzip, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  std::string sortie(deflateBound(&flux, static_cast<uLong>(corps.taille())), '\0');
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = static_cast<uInt>(sortie.size());
  int resultat = Z_OK;
  for (const auto& partie : corps.parties()) {
    if (!partie) continue;
    flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(partie->data()));
    flux.avail_in = static_cast<uInt>(partie->size());
    while (resultat == Z_OK && flux.avail_in > 0) resultat = deflate(&flux, Z_NO_FLUSH);
  }
  while (resultat == Z_OK) resultat = deflate(&flux, Z_FINISH);
  sortie.resize(flux.total_out);
  deflateEnd(&flux);
  if (resultat != Z_STREAM_END) throw std::runtime_error("Compression gzip impossible.");
  return sortie;
}

std::string brotli(const CorpsReponse& corps) {
  BrotliEncoderState* etat = BrotliEncoderCreateInstance(nullptr, nullptr, nullptr);
  if (!etat) throw std::bad_alloc();
  BrotliEncoderSetParameter(etat, BROTLI_PARAM_QUALITY, kQualiteBrotli);
  BrotliEncoderSetParameter(etat, BROTLI_PARAM_LGWIN, kFenetreBrotli);
  BrotliEncoderSetParameter(
      etat, BROTLI_PARAM_SIZE_HINT,
      static_cast<std::uint32_t>(std::min<std::size_t>(corps.taille(), UINT_MAX)));
  std::string sortie;
  bool correct = true;
  const auto pousser = [&](BrotliEncoderOperation operation, const std::uint8_t* entree,
                           std::size_t disponible) {
    do {
      std::size_t libre = 0;
      std::uint8_t* rien = nullptr;
      correct = correct && BrotliEncoderCompressStream(etat, operation, &disponible, &entree,
                                                       &libre, &rien, nullptr);
      const std::uint8_t* produit = nullptr;
      std::size_t taille = 0;
      while (correct && (produit = BrotliEncoderTakeOutput(etat, &taille)) != nullptr && taille > 0)
        sortie.append(reinterpret_cast<const char*>(produit), taille);
    } while (correct && (disponible > 0 ||
                         (operation == BROTLI_OPERATION_FINISH && !BrotliEncoderIsFinished(etat))));
  };
  for (const auto& partie : corps.parties())
    if (partie)
      pousser(BROTLI_OPERATION_PROCESS, reinterpret_cast<const std::uint8_t*>(partie->data()),
              partie->size());
  pousser(BROTLI_OPERATION_FINISH, nullptr, 0);
  BrotliEncoderDestroyInstance(etat);
  if (!correct) throw std::runtime_error("Compression Brotli impossible.");
  return sortie;
}

}  // namespace

std::string compresser(const CorpsReponse& corps, Encodage encodage) {
  switch (encodage) {
    case Encodage::Gzip:
      return gzip(corps);
    case Encodage::Brotli:
      return brotli(corps);
    case Encodage::Aucun:
      break;
  }
  return corps.texte();
}

}  // namespace tandik
