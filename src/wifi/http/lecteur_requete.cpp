/*
 * Builds one request from chunks of any size. ajouter buffers the bytes until the blank line that
 * ends the headers and parses those headers once into requete_. It then waits for exactly
 * content-length bytes of body. Bytes that follow the body go to reste_ for the next request.
 * Oversized headers, a bad request line, or an unfinished request at terminer all end in Rejetee.
 * A body announced beyond the limit completes at once with corpsTropGrand set.
 */
#include "wifi/http/lecteur_requete.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "wifi/limites_wifi.h"
#include "wifi/texte_wifi.h"

namespace tandik {
namespace {

constexpr std::string_view kFinEnTetes = "\r\n\r\n";

// Splits on runs of whitespace and keeps no empty word, so "GET  /a" gives {"GET", "/a"}.
std::vector<std::string_view> mots(std::string_view ligne) {
  std::vector<std::string_view> resultat;
  std::size_t i = 0;
  while (i < ligne.size()) {
    while (i < ligne.size() && std::isspace(static_cast<unsigned char>(ligne[i]))) ++i;
    const std::size_t debut = i;
    while (i < ligne.size() && !std::isspace(static_cast<unsigned char>(ligne[i]))) ++i;
    if (i > debut) resultat.push_back(ligne.substr(debut, i - debut));
  }
  return resultat;
}

std::string majusculesAscii(std::string_view texte) {
  std::string sortie(texte);
  for (char& c : sortie) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return sortie;
}

// A header that is repeated is appended after ", ". Its first occurrence creates the value.
void joindre(std::optional<std::string>& liste, std::string_view valeur) {
  if (liste)
    liste->append(", ").append(valeur);
  else
    liste.emplace(valeur);
}

std::string minusculesAscii(std::string_view texte) {
  std::string sortie(texte);
  for (char& c : sortie) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return sortie;
}

}  // namespace

std::optional<std::size_t> longueurContenu(std::string_view valeur) {
  if (!valeur.empty() && valeur.front() == '+') valeur.remove_prefix(1);
  if (valeur.empty()) return std::nullopt;
  std::size_t longueur = 0;
  for (const char c : valeur) {
    if (c < '0' || c > '9') return std::nullopt;
    // Once longueur passes (SIZE_MAX - 9) / 10, one more digit could overflow, so the value
    // saturates at SIZE_MAX and stays there. "+" alone or "12a" gives nullopt.
    longueur = longueur > (SIZE_MAX - 9) / 10 ? SIZE_MAX
                                              : longueur * 10 + static_cast<std::size_t>(c - '0');
  }
  return longueur;
}

LecteurRequete::Etape LecteurRequete::ajouter(std::string_view morceau) {
  // After Complete or Rejetee, any further bytes are dropped and the state is returned unchanged.
  if (etape_ == Etape::Complete || etape_ == Etape::Rejetee) return etape_;
  tampon_.append(morceau);
  if (etape_ == Etape::EnTetes) {
    // La recherche reprend un peu avant la fin déjà examinée : la séquence peut chevaucher deux
    // morceaux.
    const std::size_t depart = dejaCherche_ >= 3 ? dejaCherche_ - 3 : 0;
    const std::size_t fin = tampon_.find(kFinEnTetes, depart);
    if (fin == std::string::npos) {
      dejaCherche_ = tampon_.size();
      // A request is rejected only while no terminator has been found and the buffer has grown
      // past the header limit.
      if (tampon_.size() > kLimitesWifi.tailleMaxEnTetes) etape_ = Etape::Rejetee;
      return etape_;
    }
    const std::size_t finEnTetes = fin + kFinEnTetes.size();
    lireEnTetes(reparerUtf8(std::string_view(tampon_).substr(0, finEnTetes)));
    if (etape_ == Etape::Rejetee) return etape_;
    // What remains in tampon_ is the start of the body, and possibly the start of a following
    // request.
    tampon_.erase(0, finEnTetes);
    etape_ = Etape::Corps;
    // An overflowing content-length reaches this test as SIZE_MAX. An invalid content-length
    // reaches it as 0, so that request completes with an empty body.
    if (longueurAttendue_ > kLimitesWifi.tailleMaxCorps) {
      // Refusé sur sa longueur annoncée : rien de plus n'est lu ni gardé.
      requete_.corpsTropGrand = true;
      tampon_.clear();
      etape_ = Etape::Complete;
      return etape_;
    }
    // Le corps arrive dans un tampon à sa taille : aucune réallocation en cours de lecture.
    tampon_.reserve(longueurAttendue_);
  }
  // This also handles chunks that arrive during the body stage. With a length of 0, the request
  // completes here and every buffered byte goes to reste_.
  verifierCorps();
  return etape_;
}

LecteurRequete::Etape LecteurRequete::terminer() {
  if (etape_ == Etape::EnTetes || etape_ == Etape::Corps) {
    etape_ = Etape::Rejetee;
    tampon_.clear();
  }
  return etape_;
}

void LecteurRequete::ignorerCorps() {
  if (etape_ != Etape::Corps || corpsIgnore_) return;
  corpsIgnore_ = true;
  verifierCorps();
  // If the body is still incomplete, swapping with an empty string frees the capacity reserved for
  // the body, which clear would keep.
  if (etape_ == Etape::Corps) std::string().swap(tampon_);
}

void LecteurRequete::verifierCorps() {
  if (corpsIgnore_) {
    // This is the number of body bytes still to skip. With a length of 100, 60 already skipped and
    // 50 buffered, it is 40, and the last 10 bytes become reste_.
    const std::size_t manquants = longueurAttendue_ - dejaIgnores_;
    if (tampon_.size() < manquants) {
      dejaIgnores_ += tampon_.size();
      tampon_.clear();
      return;
    }
    reste_ = tampon_.substr(manquants);
    tampon_.clear();
    etape_ = Etape::Complete;
    return;
  }
  if (tampon_.size() < longueurAttendue_) return;
  reste_ = tampon_.substr(longueurAttendue_);
  // The extra bytes already copied into reste_ are cut off, leaving exactly the body.
  tampon_.resize(longueurAttendue_);
  reparerUtf8EnPlace(tampon_);
  requete_.corps = std::move(tampon_);
  // The moved-from buffer is reset so that tampon_ is a known empty string.
  tampon_ = std::string();
  etape_ = Etape::Complete;
}

void LecteurRequete::lireEnTetes(std::string_view texte) {
  std::size_t debutLigne = 0;
  bool premiere = true;
  std::string_view version;
  while (debutLigne < texte.size()) {
    // Lines are split on '\n' and a trailing '\r' is removed, so bare LF line endings are read
    // too.
    std::size_t finLigne = texte.find('\n', debutLigne);
    if (finLigne == std::string_view::npos) finLigne = texte.size();
    std::string_view ligne = texte.substr(debutLigne, finLigne - debutLigne);
    debutLigne = finLigne + 1;
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);

    if (premiere) {
      premiere = false;
      const auto elements = mots(ligne);
      // The request line needs a method and a target. The version is optional; without one, the
      // connection is never kept alive.
      if (elements.size() < 2) {
        etape_ = Etape::Rejetee;
        return;
      }
      requete_.methode = majusculesAscii(elements[0]);
      version = elements.size() > 2 ? elements[2] : std::string_view();
      const std::string_view cible = elements[1];
      const std::size_t question = cible.find('?');
      // Without a '?', substr(0, npos) takes the whole target and requete stays empty.
      requete_.chemin = decoderUrl(cible.substr(0, question));
      if (question != std::string_view::npos) requete_.requete = cible.substr(question + 1);
      continue;
    }
    if (ligne.empty()) break;
    const std::size_t deuxPoints = ligne.find(':');
    // A header line without a colon is skipped rather than rejected.
    if (deuxPoints == std::string_view::npos) continue;
    const std::string nom = minusculesAscii(rogner(ligne.substr(0, deuxPoints)));
    const std::string_view valeur = rogner(ligne.substr(deuxPoints + 1));
    if (nom == "authorization") {
      if (valeur.size() > 6 && (valeur.starts_with("Bearer ") || valeur.starts_with("bearer ")))
        requete_.jeton = rogner(valeur.substr(7));
    } else if (nom == "content-length") {
      // If content-length is repeated, the last one wins, together with its invalid flag.
      const auto longueur = longueurContenu(valeur);
      requete_.longueurInvalide = !longueur;
      longueurAttendue_ = longueur.value_or(0);
      requete_.longueurAnnoncee = longueurAttendue_;
    } else if (nom == "host") {
      requete_.hote = valeur;
    } else if (nom == "content-type") {
      requete_.typeContenu = minusculesAscii(valeur);
    } else if (nom == "accept-encoding") {
      joindre(requete_.encodagesAcceptes, valeur);
    } else if (nom == "if-none-match") {
      joindre(requete_.siAucuneCorrespondance, valeur);
    } else if (nom == "connection") {
      lireConnexion(valeur);
    } else if (nom == "transfer-encoding") {
      // Only its presence is recorded; the body it announces is not decoded.
      transfertEncode_ = true;
    }
  }
  const bool maintenue = version == "HTTP/1.1" || (version == "HTTP/1.0" && maintienDemande_);
  requete_.connexionPersistante = maintenue && !fermetureDemandee_ && !transfertEncode_;
}

// Options de l'en-tête connection, séparées par des virgules, sans égard à la casse.
void LecteurRequete::lireConnexion(std::string_view valeur) {
  while (!valeur.empty()) {
    // Mapping npos to size() and capping remove_prefix stops the last option from reading past the
    // end. "Keep-Alive, Upgrade" gives "keep-alive" and then "upgrade".
    const std::size_t virgule = std::min(valeur.find(','), valeur.size());
    const std::string option = minusculesAscii(rogner(valeur.substr(0, virgule)));
    valeur.remove_prefix(std::min(virgule + 1, valeur.size()));
    if (option == "close") fermetureDemandee_ = true;
    if (option == "keep-alive") maintienDemande_ = true;
  }
}

}  // namespace tandik
