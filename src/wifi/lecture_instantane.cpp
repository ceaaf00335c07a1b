#include "wifi/lecture_instantane.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "wifi/limites_wifi.h"

namespace tandik {
namespace {

using Valeur = rapidjson::Value;
using Ecrivain = rapidjson::Writer<rapidjson::StringBuffer>;

bool nomAvant(const Valeur::Member* a, const Valeur::Member* b) {
  const auto la = a->name.GetStringLength();
  const auto lb = b->name.GetStringLength();
  const int ordre = std::memcmp(a->name.GetString(), b->name.GetString(), std::min(la, lb));
  return ordre < 0 || (ordre == 0 && la < lb);
}

bool memeNom(const Valeur::Member* a, const Valeur::Member* b) {
  return !nomAvant(a, b) && !nomAvant(b, a);
}

// Écriture compacte aux clés triées par octets, comme tout JSON écrit par l'hôte ; d'une clé
// répétée, seule la dernière valeur compte.
void ecrireTrie(const Valeur& valeur, Ecrivain& ecrivain, std::size_t profondeur) {
  if (profondeur > kLimitesWifi.profondeurJsonMax)
    throw ErreurInstantane("imbrication trop profonde");
  if (valeur.IsObject()) {
    std::vector<const Valeur::Member*> membres;
    membres.reserve(valeur.MemberCount());
    for (const auto& membre : valeur.GetObject()) membres.push_back(&membre);
    std::reverse(membres.begin(), membres.end());
    std::stable_sort(membres.begin(), membres.end(), nomAvant);
    membres.erase(std::unique(membres.begin(), membres.end(), memeNom), membres.end());
    ecrivain.StartObject();
    for (const auto* membre : membres) {
      ecrivain.Key(membre->name.GetString(), membre->name.GetStringLength());
      ecrireTrie(membre->value, ecrivain, profondeur + 1);
    }
    ecrivain.EndObject();
  } else if (valeur.IsArray()) {
    ecrivain.StartArray();
    for (const auto& element : valeur.GetArray()) ecrireTrie(element, ecrivain, profondeur + 1);
    ecrivain.EndArray();
  } else {
    valeur.Accept(ecrivain);
  }
}

std::string texteTrie(const Valeur& valeur, rapidjson::StringBuffer& tampon) {
  tampon.Clear();
  Ecrivain ecrivain(tampon);
  ecrireTrie(valeur, ecrivain, 0);
  return {tampon.GetString(), tampon.GetSize()};
}

// Dernier membre de ce nom : un nom répété se lit comme dans tout lecteur JSON de l'hôte.
const Valeur* dernierMembre(const Valeur& objet, const char* nom) {
  const Valeur* trouve = nullptr;
  for (const auto& membre : objet.GetObject())
    if (std::strcmp(membre.name.GetString(), nom) == 0 &&
        membre.name.GetStringLength() == std::strlen(nom))
      trouve = &membre.value;
  return trouve;
}

std::optional<std::string> texteMembre(const Valeur& objet, const char* nom) {
  const Valeur* valeur = dernierMembre(objet, nom);
  if (!valeur || !valeur->IsString()) return std::nullopt;
  return std::string(valeur->GetString(), valeur->GetStringLength());
}

// Petits membres (structure, comptes…) : gardés en arbre nlohmann comme le reste de l'état.
std::optional<nlohmann::json> arbre(const Valeur& objet, const char* nom,
                                    bool (Valeur::*estDuType)() const,
                                    rapidjson::StringBuffer& tampon) {
  const Valeur* valeur = dernierMembre(objet, nom);
  if (!valeur || !(valeur->*estDuType)()) return std::nullopt;
  return nlohmann::json::parse(texteTrie(*valeur, tampon));
}

TablesServies lireTables(const Valeur& objet, rapidjson::StringBuffer& tampon) {
  TablesServies tables;
  for (const auto& membre : objet.GetObject()) {
    // Une table qui n'est pas une liste romprait l'invariant de l'état : elle est ignorée.
    if (!membre.value.IsArray()) continue;
    const std::string nom(membre.name.GetString(), membre.name.GetStringLength());
    tables.viderTable(nom);
    for (const auto& fiche : membre.value.GetArray()) {
      std::string id;
      if (fiche.IsObject())
        if (const Valeur* valeurId = dernierMembre(fiche, "id"); valeurId && valeurId->IsString())
          id.assign(valeurId->GetString(), valeurId->GetStringLength());
      tables.ajouterTexteFiche(nom, id, texteTrie(fiche, tampon));
    }
  }
  return tables;
}

// La conversion exacte des nombres de RapidJSON (Debian) lit hors de ses tableaux sur des
// nombres démesurés (des centaines de chiffres). Un nombre écrit par JSON.stringify ne dépasse
// jamais 24 caractères : au-delà de kLongueurNombreMax, le texte est refusé avant l'analyse.
constexpr std::size_t kLongueurNombreMax = 40;

void refuserNombresDemesures(const std::string& texte) {
  bool dansChaine = false;
  std::size_t longueurNombre = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (dansChaine) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        dansChaine = false;
      continue;
    }
    const bool caractereDeNombre =
        (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    longueurNombre = caractereDeNombre ? longueurNombre + 1 : 0;
    if (longueurNombre > kLongueurNombreMax) throw ErreurInstantane("nombre démesuré");
    dansChaine = c == '"';
  }
}

}  // namespace

InstantaneLu lireInstantane(std::string texte) {
  rapidjson::Document document;
  constexpr unsigned kDrapeaux = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseFullPrecisionFlag |
                                 rapidjson::kParseValidateEncodingFlag;
  refuserNombresDemesures(texte);
  // La validation UTF-8 de RapidJSON lit les octets de suite d'une séquence sans s'arrêter au
  // zéro final : un texte coupé au milieu d'un caractère la ferait lire hors du tampon.
  texte.append(3, '\0');
  document.ParseInsitu<kDrapeaux>(texte.data());
  if (document.HasParseError())
    throw ErreurInstantane(std::string(rapidjson::GetParseError_En(document.GetParseError())) +
                           " (octet " + std::to_string(document.GetErrorOffset()) + ")");
  InstantaneLu lu;
  if (!document.IsObject()) return lu;
  rapidjson::StringBuffer tampon;
  lu.app_nom = texteMembre(document, "app_nom");
  lu.app_version = texteMembre(document, "app_version");
  lu.identifiant_paquet = texteMembre(document, "identifiant_paquet");
  lu.structure = arbre(document, "structure", &Valeur::IsObject, tampon);
  lu.comptes = arbre(document, "comptes", &Valeur::IsArray, tampon);
  lu.invitations = arbre(document, "invitations", &Valeur::IsArray, tampon);
  lu.tombstones = arbre(document, "tombstones", &Valeur::IsArray, tampon);
  if (const Valeur* tables = dernierMembre(document, "tables"); tables && tables->IsObject())
    lu.tables = lireTables(*tables, tampon);
  return lu;
}

}  // namespace tandik
