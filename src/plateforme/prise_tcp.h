// Prises TCP IPv4 du serveur local. Toute erreur rend le code du système (std::error_code) :
// les messages destinés à la page sont écrits par la couche des commandes.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "plateforme/sonde_udp.h"

namespace tandik {

// Prise ouverte, fermée à la destruction.
class PriseTcp {
 public:
  PriseTcp() = default;
  explicit PriseTcp(int descripteur) : descripteur_(descripteur) {}
  PriseTcp(PriseTcp&& autre) noexcept : descripteur_(autre.descripteur_) {
    autre.descripteur_ = -1;
  }
  PriseTcp& operator=(PriseTcp&& autre) noexcept;
  PriseTcp(const PriseTcp&) = delete;
  PriseTcp& operator=(const PriseTcp&) = delete;
  ~PriseTcp();

  // Identifiant du système, pour l'attente d'événements.
  int descripteur() const { return descripteur_; }
  bool valide() const { return descripteur_ >= 0; }

 private:
  int descripteur_ = -1;
};

// Adresse IPv4 en notation pointée, rien si le texte n'en est pas une.
std::optional<AdresseIpv4> lireAdresseIpv4(const std::string& texte);

// Prise à l'écoute sur adresse:port (0 : port choisi par le système).
std::error_code ecouterTcp(const std::string& adresse, std::uint16_t port, PriseTcp& ecoute);

// Port réellement obtenu par une prise à l'écoute.
std::error_code portLocal(const PriseTcp& prise, std::uint16_t& port);

// Adresse locale par laquelle une connexion est arrivée.
std::error_code adresseLocale(const PriseTcp& prise, AdresseIpv4& adresse);

std::error_code rendreNonBloquante(const PriseTcp& prise);

// Accepte une connexion en attendant au plus `attente` ; std::errc::timed_out si aucune n'est
// venue. La connexion est non bloquante.
std::error_code accepterTcp(const PriseTcp& ecoute, std::chrono::milliseconds attente,
                            PriseTcp& connexion, AdresseIpv4& distante);

// Attend que la prise soit prête à lire (ou à écrire) ; std::errc::timed_out après `attente`.
std::error_code attendrePrise(const PriseTcp& prise, bool ecriture,
                              std::chrono::milliseconds attente);

// Attend qu'au moins une des prises ait quelque chose à lire (données, fin ou erreur), au plus
// `attente` ; rend les rangs des prises prêtes, aucun après le délai.
std::vector<std::size_t> prisesPretes(std::span<const PriseTcp* const> prises,
                                      std::chrono::milliseconds attente);

// Lit ce qui est arrivé ; `recus` vaut 0 quand l'autre bout a fermé. Sur une prise non
// bloquante sans données : std::errc::operation_would_block.
std::error_code recevoir(const PriseTcp& prise, std::span<char> tampon, std::size_t& recus);

// Envoie le début des parties, d'un seul appel ; rend le nombre d'octets partis (jamais de
// signal si l'autre bout a fermé). Sans place : std::errc::operation_would_block.
std::error_code envoyer(const PriseTcp& prise, std::span<const std::string_view> parties,
                        std::size_t& envoyes);

}  // namespace tandik
