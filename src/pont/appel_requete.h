// Appel d'une commande par requête POST sur le schéma de l'hôte : un long argument texte voyage
// en corps de requête, lu d'un bloc par l'hôte, sans traverser les mondes de scripts ni être
// converti en valeur JavaScript puis en UTF-8. Seules les commandes qui déclarent un argument
// TexteLong s'appellent ainsi ; les autres passent par le pont de messages.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "pont/registre_commandes.h"

namespace tandik {

inline constexpr std::string_view kCheminAppels = "/_pont/";
inline constexpr std::string_view kOrigineHote = "tandik://app";
inline constexpr std::string_view kPrefixeHote = "tandik://app/";
inline constexpr std::size_t kTailleMaxCorpsAppel = std::size_t{256} * 1024 * 1024;
inline constexpr std::size_t kMargeCorpsAppel = 16;
inline constexpr const char* kMessagePageEtrangere =
    "Commande refusée : cette page n'appartient pas à l'application.";

// Ce que la requête dit d'elle-même ; un en-tête absent reste vide.
struct RequeteAppel {
  std::string_view methode;
  std::string_view chemin;
  // WebKit n'envoie « Origin » qu'aux requêtes d'une autre origine : sans lui, la page qui
  // demande se lit dans « Referer ».
  std::optional<std::string_view> origine;
  std::optional<std::string_view> referent;
  // Secret du lancement, connu du seul script du document principal.
  std::optional<std::string_view> jeton;
  // Petits arguments en objet JSON écrit en ASCII (les autres caractères échappés en \u).
  std::optional<std::string_view> autresArguments;
};

struct AppelPrepare {
  std::string commande;
  std::string parametreCorps;
  nlohmann::json arguments;  // sans l'argument du corps
};

// Vérifie la provenance (origine de l'hôte et jeton) puis la commande ; lève ErreurCommande avec
// le message français à rendre, sans rien exécuter.
AppelPrepare preparerAppel(const RequeteAppel& requete, std::string_view jetonAttendu,
                           const RegistreCommandes& registre);

// Place à réserver pour le corps d'après la longueur du texte envoyé (en unités UTF-16, dans
// l'en-tête « Tandik-Longueur ») : au plus trois octets UTF-8 par unité ; 0 si illisible.
std::size_t estimationCorps(std::optional<std::string_view> longueurTexte);

// Corps lu morceau par morceau : refusé dès qu'il dépasse la borne. WebKit n'annonce pas sa
// taille : la place estimée est réservée d'emblée (sans être touchée, elle n'occupe pas la
// mémoire), pour que le texte ne soit pas recopié à chaque agrandissement.
class CorpsAppel {
 public:
  CorpsAppel(std::string commande, std::size_t estimation,
             std::size_t tailleMax = kTailleMaxCorpsAppel);
  void ajouter(std::string_view morceau);
  // Le texte entier, avec kMargeCorpsAppel octets de place libre au-delà : un lecteur qui lit
  // sur place (RapidJSON) y ajoute ses zéros sans tout recopier.
  std::string reunir();

 private:
  void refuserAuDela(std::size_t taille) const;
  std::string commande_;
  std::size_t tailleMax_;
  std::string texte_;
};

// Exécute la commande préparée, le corps déplacé dans son argument (aucune copie).
ResultatCommande executerAppel(const RegistreCommandes& registre, AppelPrepare appel,
                               std::string corps);

}  // namespace tandik
