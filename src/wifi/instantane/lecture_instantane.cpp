#include "wifi/instantane/lecture_instantane.h"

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

using Membres = std::vector<const Valeur::Member*>;

// Les nombres sont lus comme des textes (aucune conversion en double, dont le chemin exact de
// RapidJSON plante sur certains nombres valides) et réécrits tels qu'ils sont arrivés. Lu sur
// place, le texte d'une chaîne commence juste après son guillemet ouvrant, celui d'un nombre
// jamais : c'est ce qui les distingue. Seulement pour un membre ou un élément, jamais la racine.
bool estNombre(const Valeur& valeur) { return valeur.IsString() && valeur.GetString()[-1] != '"'; }

bool estTexte(const Valeur& valeur) { return valeur.IsString() && !estNombre(valeur); }

// Tableaux de travail réutilisés d'une fiche à l'autre (un par profondeur, jamais réalloué
// pendant qu'une profondeur moindre parcourt le sien) : trier 28 000 fiches n'alloue rien.
struct Tampons {
  rapidjson::StringBuffer texte;
  std::vector<Membres> membres = std::vector<Membres>(kLimitesWifi.profondeurJsonMax + 2);
};

int comparerNoms(const Valeur::Member* a, const Valeur::Member* b) {
  const auto la = a->name.GetStringLength();
  const auto lb = b->name.GetStringLength();
  const int ordre = std::memcmp(a->name.GetString(), b->name.GetString(), std::min(la, lb));
  return ordre != 0 ? ordre : (la < lb ? -1 : (la > lb ? 1 : 0));
}

// Écriture compacte aux clés triées par octets, comme tout JSON écrit par l'hôte ; d'une clé
// répétée, seule la dernière valeur compte (les membres se suivent en mémoire dans l'ordre du
// texte : à nom égal, l'adresse la plus haute passe devant et les suivants sont écartés).
void ecrireTrie(const Valeur& valeur, Ecrivain& ecrivain, std::vector<Membres>& piles,
                std::size_t profondeur) {
  if (profondeur > kLimitesWifi.profondeurJsonMax)
    throw ErreurInstantane("imbrication trop profonde");
  if (valeur.IsObject()) {
    Membres& membres = piles[profondeur];
    membres.clear();
    for (const auto& membre : valeur.GetObject()) membres.push_back(&membre);
    std::sort(membres.begin(), membres.end(), [](const auto* a, const auto* b) {
      const int ordre = comparerNoms(a, b);
      return ordre < 0 || (ordre == 0 && a > b);
    });
    membres.erase(std::unique(membres.begin(), membres.end(),
                              [](const auto* a, const auto* b) { return comparerNoms(a, b) == 0; }),
                  membres.end());
    ecrivain.StartObject();
    for (const auto* membre : membres) {
      ecrivain.Key(membre->name.GetString(), membre->name.GetStringLength());
      ecrireTrie(membre->value, ecrivain, piles, profondeur + 1);
    }
    ecrivain.EndObject();
  } else if (valeur.IsArray()) {
    ecrivain.StartArray();
    for (const auto& element : valeur.GetArray())
      ecrireTrie(element, ecrivain, piles, profondeur + 1);
    ecrivain.EndArray();
  } else if (estNombre(valeur)) {
    ecrivain.RawValue(valeur.GetString(), valeur.GetStringLength(), rapidjson::kNumberType);
  } else {
    valeur.Accept(ecrivain);
  }
}

std::string texteTrie(const Valeur& valeur, Tampons& tampons) {
  tampons.texte.Clear();
  Ecrivain ecrivain(tampons.texte);
  ecrireTrie(valeur, ecrivain, tampons.membres, 0);
  return {tampons.texte.GetString(), tampons.texte.GetSize()};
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
  if (!valeur || !estTexte(*valeur)) return std::nullopt;
  return std::string(valeur->GetString(), valeur->GetStringLength());
}

// Petits membres (structure, comptes…) : gardés en arbre nlohmann comme le reste de l'état.
std::optional<nlohmann::json> arbre(const Valeur& objet, const char* nom,
                                    bool (Valeur::*estDuType)() const, Tampons& tampons) {
  const Valeur* valeur = dernierMembre(objet, nom);
  if (!valeur || !(valeur->*estDuType)()) return std::nullopt;
  return nlohmann::json::parse(texteTrie(*valeur, tampons));
}

TablesServies lireTables(const Valeur& objet, Tampons& tampons) {
  TablesServies tables;
  for (const auto& membre : objet.GetObject()) {
    // Une table qui n'est pas une liste romprait l'invariant de l'état : elle est ignorée.
    if (!membre.value.IsArray()) continue;
    const std::string nom(membre.name.GetString(), membre.name.GetStringLength());
    tables.viderTable(nom);
    for (const auto& fiche : membre.value.GetArray()) {
      std::string id;
      if (fiche.IsObject())
        if (const Valeur* valeurId = dernierMembre(fiche, "id"); valeurId && estTexte(*valeurId))
          id.assign(valeurId->GetString(), valeurId->GetStringLength());
      tables.ajouterTexteFiche(nom, id, texteTrie(fiche, tampons));
    }
  }
  return tables;
}

// Un élément mal formé est ignoré, comme un membre de mauvais type.
std::vector<FicheModifiee> lireFichesModifiees(const Valeur& liste, Tampons& tampons) {
  std::vector<FicheModifiee> fiches;
  for (const auto& element : liste.GetArray()) {
    if (!element.IsObject()) continue;
    auto table = texteMembre(element, "table");
    auto id = texteMembre(element, "id");
    if (!table || table->empty() || !id || id->empty()) continue;
    const Valeur* enregistrement = dernierMembre(element, "record");
    if (!enregistrement) {
      fiches.push_back({std::move(*table), std::move(*id), std::nullopt});
      continue;
    }
    if (!enregistrement->IsObject() || texteMembre(*enregistrement, "id") != id) continue;
    std::string texte = texteTrie(*enregistrement, tampons);
    fiches.push_back({std::move(*table), std::move(*id), std::move(texte)});
  }
  return fiches;
}

}  // namespace

InstantaneLu lireInstantane(std::string_view texte) {
  std::string tampon;
  tampon.reserve(texte.size() + kMargeLectureInstantane);
  tampon.append(texte);
  return lireInstantane(std::move(tampon));
}

InstantaneLu lireInstantane(std::string&& texte) {
  rapidjson::Document document;
  constexpr unsigned kDrapeaux = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                                 rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag;
  // La validation UTF-8 de RapidJSON lit les octets de suite d'une séquence sans s'arrêter au
  // zéro final : un texte coupé au milieu d'un caractère la ferait lire hors du tampon.
  texte.append(kMargeLectureInstantane, '\0');
  document.ParseInsitu<kDrapeaux>(texte.data());
  if (document.HasParseError())
    throw ErreurInstantane(std::string(rapidjson::GetParseError_En(document.GetParseError())) +
                           " (octet " + std::to_string(document.GetErrorOffset()) + ")");
  InstantaneLu lu;
  if (!document.IsObject()) return lu;
  Tampons tampons;
  lu.app_nom = texteMembre(document, "app_nom");
  lu.app_version = texteMembre(document, "app_version");
  lu.identifiant_paquet = texteMembre(document, "identifiant_paquet");
  lu.structure = arbre(document, "structure", &Valeur::IsObject, tampons);
  lu.comptes = arbre(document, "comptes", &Valeur::IsArray, tampons);
  lu.invitations = arbre(document, "invitations", &Valeur::IsArray, tampons);
  lu.tombstones = arbre(document, "tombstones", &Valeur::IsArray, tampons);
  if (const Valeur* tables = dernierMembre(document, "tables"); tables && tables->IsObject())
    lu.tables = lireTables(*tables, tampons);
  if (const Valeur* fiches = dernierMembre(document, "fiches_modifiees");
      fiches && fiches->IsArray())
    lu.fiches_modifiees = lireFichesModifiees(*fiches, tampons);
  return lu;
}

}  // namespace tandik
