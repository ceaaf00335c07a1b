#include "wifi/compression_corps.h"

#include <brotli/encode.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tandik {
namespace {

// Niveaux choisis pour compresser plusieurs mégaoctets de JSON en une fraction de seconde, au
// cinquième de leur taille au moins.
constexpr int kNiveauGzip = 6;
constexpr int kQualiteBrotli = 5;
constexpr int kFenetreBrotli = 22;

// Segment deflate brut d'un texte, clos par un vidage complet : aligné sur l'octet et sans
// renvoi vers ce qui précède, il se met bout à bout avec d'autres segments.
struct SegmentGzip {
  std::string octets;
  uLong crc = 0;
  std::size_t longueur = 0;
};

SegmentGzip segmentDeflate(std::string_view texte) {
  z_stream flux{};
  if (deflateInit2(&flux, kNiveauGzip, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  SegmentGzip segment;
  // Marge pour les blocs du vidage, au-delà de la borne d'une fin de flux.
  segment.octets.resize(deflateBound(&flux, static_cast<uLong>(texte.size())) + 64);
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texte.data()));
  flux.avail_in = static_cast<uInt>(texte.size());
  flux.next_out = reinterpret_cast<Bytef*>(segment.octets.data());
  flux.avail_out = static_cast<uInt>(segment.octets.size());
  const int resultat = deflate(&flux, Z_FULL_FLUSH);
  const bool complet = resultat == Z_OK && flux.avail_in == 0 && flux.avail_out > 0;
  segment.octets.resize(flux.total_out);
  deflateEnd(&flux);
  if (!complet) throw std::runtime_error("Compression gzip impossible.");
  segment.crc =
      crc32(0, reinterpret_cast<const Bytef*>(texte.data()), static_cast<uInt>(texte.size()));
  segment.longueur = texte.size();
  return segment;
}

// Segments des grandes parties partagées (le texte d'une table), gardés tant que la partie
// vit : après une modification, seule la table refaite est recompressée.
class SegmentsRetenus {
 public:
  std::shared_ptr<const SegmentGzip> obtenir(const std::shared_ptr<const std::string>& partie) {
    {
      std::lock_guard verrou(verrou_);
      const auto trouve = segments_.find(partie.get());
      if (trouve != segments_.end() && trouve->second.partie.lock() == partie)
        return trouve->second.segment;
    }
    auto segment = std::make_shared<const SegmentGzip>(segmentDeflate(*partie));
    std::lock_guard verrou(verrou_);
    std::erase_if(segments_, [](const auto& entree) { return entree.second.partie.expired(); });
    segments_.insert_or_assign(partie.get(), Entree{partie, segment});
    return segment;
  }

 private:
  struct Entree {
    std::weak_ptr<const std::string> partie;
    std::shared_ptr<const SegmentGzip> segment;
  };
  std::mutex verrou_;
  std::unordered_map<const std::string*, Entree> segments_;
};

// En deçà, une partie est regroupée avec ses voisines plutôt que gardée à part.
constexpr std::size_t kPartieRetenue = std::size_t{64} * 1024;

void ajouterPetitBoutiste(std::string& sortie, std::uint32_t valeur) {
  for (int decalage = 0; decalage < 32; decalage += 8)
    sortie += static_cast<char>((valeur >> decalage) & 0xFF);
}

// Flux gzip fait de segments mis bout à bout, d'un bloc final vide et d'une somme CRC-32
// combinée : le corps décompressé est le même octet pour octet qu'en une seule passe.
std::string gzip(const CorpsReponse& corps) {
  static SegmentsRetenus retenus;
  std::vector<std::shared_ptr<const SegmentGzip>> segments;
  std::string enAttente;
  const auto regrouper = [&] {
    if (enAttente.empty()) return;
    segments.push_back(std::make_shared<const SegmentGzip>(segmentDeflate(enAttente)));
    enAttente.clear();
  };
  for (const auto& partie : corps.parties()) {
    if (!partie) continue;
    if (partie->size() < kPartieRetenue) {
      enAttente += *partie;
      continue;
    }
    regrouper();
    segments.push_back(retenus.obtenir(partie));
  }
  regrouper();
  // En-tête : méthode deflate, sans nom ni date, système inconnu.
  std::string sortie("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  uLong crc = crc32(0, nullptr, 0);
  std::size_t longueur = 0;
  for (const auto& segment : segments) {
    sortie += segment->octets;
    crc = crc32_combine(crc, segment->crc, static_cast<z_off_t>(segment->longueur));
    longueur += segment->longueur;
  }
  sortie.append("\x03\x00", 2);  // bloc final vide
  ajouterPetitBoutiste(sortie, static_cast<std::uint32_t>(crc));
  ajouterPetitBoutiste(sortie, static_cast<std::uint32_t>(longueur));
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
