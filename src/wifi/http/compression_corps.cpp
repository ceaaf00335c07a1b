#include "wifi/http/compression_corps.h"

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
  std::shared_ptr<const std::string> octets;
  uLong crc = 0;
  std::size_t longueur = 0;
};

uLong crcDe(std::string_view texte) {
  return crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(texte.data()),
               static_cast<uInt>(texte.size()));
}

SegmentGzip segmentDeflate(std::string_view texte) {
  z_stream flux{};
  if (deflateInit2(&flux, kNiveauGzip, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  std::string octets;
  // Marge pour les blocs du vidage, au-delà de la borne d'une fin de flux.
  octets.resize(deflateBound(&flux, static_cast<uLong>(texte.size())) + 64);
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texte.data()));
  flux.avail_in = static_cast<uInt>(texte.size());
  flux.next_out = reinterpret_cast<Bytef*>(octets.data());
  flux.avail_out = static_cast<uInt>(octets.size());
  const int resultat = deflate(&flux, Z_FULL_FLUSH);
  const bool complet = resultat == Z_OK && flux.avail_in == 0 && flux.avail_out > 0;
  octets.resize(flux.total_out);
  deflateEnd(&flux);
  if (!complet) throw std::runtime_error("Compression gzip impossible.");
  return {std::make_shared<const std::string>(std::move(octets)), crcDe(texte), texte.size()};
}

// Bloc deflate non compressé (type 00), aligné sur l'octet comme un segment : pour les quelques
// octets entre deux morceaux, moins coûteux qu'une compression.
SegmentGzip segmentStocke(std::string_view texte) {
  const auto longueur = static_cast<std::uint16_t>(texte.size());
  std::string octets{'\x00', static_cast<char>(longueur & 0xFF), static_cast<char>(longueur >> 8),
                     static_cast<char>(~longueur & 0xFF),
                     static_cast<char>((~longueur >> 8) & 0xFF)};
  octets += texte;
  return {std::make_shared<const std::string>(std::move(octets)), crcDe(texte), texte.size()};
}

// En deçà, un groupe de petites parties part en bloc non compressé.
constexpr std::size_t kGroupeStocke = 512;

SegmentGzip segmentGroupe(std::string_view texte) {
  return texte.size() < kGroupeStocke ? segmentStocke(texte) : segmentDeflate(texte);
}

// Segments des parties partagées (les morceaux des tables), gardés tant que la partie vit :
// après une modification, seul le morceau refait est recompressé.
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
constexpr std::size_t kPartieRetenue = std::size_t{1024};

std::shared_ptr<const std::string> petitBoutiste(std::uint32_t crc, std::uint32_t longueur) {
  std::string octets;
  for (const std::uint32_t valeur : {crc, longueur})
    for (int decalage = 0; decalage < 32; decalage += 8)
      octets += static_cast<char>((valeur >> decalage) & 0xFF);
  return std::make_shared<const std::string>(std::move(octets));
}

// Flux gzip fait de segments mis bout à bout, d'un bloc final vide et d'une somme CRC-32
// combinée : le corps décompressé est le même octet pour octet qu'en une seule passe. Les
// segments sont partagés, non recopiés, par le corps rendu.
CorpsReponse gzip(const CorpsReponse& corps) {
  static SegmentsRetenus retenus;
  // En-tête : méthode deflate, sans nom ni date, système inconnu.
  static const auto enTete =
      std::make_shared<const std::string>("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  static const auto blocFinal = std::make_shared<const std::string>("\x03\x00", 2);
  CorpsReponse sortie;
  sortie.ajouter(enTete);
  uLong crc = crc32(0, nullptr, 0);
  std::size_t longueur = 0;
  const auto ajouter = [&](const SegmentGzip& segment) {
    sortie.ajouter(segment.octets);
    crc = crc32_combine(crc, segment.crc, static_cast<z_off_t>(segment.longueur));
    longueur += segment.longueur;
  };
  std::string enAttente;
  const auto regrouper = [&] {
    if (enAttente.empty()) return;
    ajouter(segmentGroupe(enAttente));
    enAttente.clear();
  };
  for (const auto& partie : corps.parties()) {
    if (!partie) continue;
    if (partie->size() < kPartieRetenue) {
      enAttente += *partie;
      continue;
    }
    regrouper();
    ajouter(*retenus.obtenir(partie));
  }
  regrouper();
  sortie.ajouter(blocFinal);
  sortie.ajouter(
      petitBoutiste(static_cast<std::uint32_t>(crc), static_cast<std::uint32_t>(longueur)));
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

CorpsReponse compresser(const CorpsReponse& corps, Encodage encodage) {
  switch (encodage) {
    case Encodage::Gzip:
      return gzip(corps);
    case Encodage::Brotli:
      return brotli(corps);
    case Encodage::Aucun:
      break;
  }
  return corps;
}

}  // namespace tandik
