/*
 * Builds and reads back the journal's framed records: a header line giving the length and the
 * FNV-1a checksum of the JSON, then the JSON and a newline. rejouerJournalWifi reads the records
 * one after another with extraireEnregistrement. It keeps only those whose generation matches the
 * state's, hands their modifications to ModificationsEnFile, and adds their op_uuid values to the
 * retained operations. Reading stops at the first record whose header, length, closing newline or
 * checksum does not match.
 */
#include "wifi/etat/journal_etat_wifi.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "wifi/acces_json.h"
#include "wifi/etat/file_modifications.h"

namespace tandik {
namespace {

// FNV-1a sur 64 bits : il ne s'agit que de reconnaître une écriture interrompue.
std::uint64_t somme(std::string_view texte) {
  std::uint64_t valeur = 14'695'981'039'346'656'037ULL;
  for (const unsigned char octet : texte) {
    valeur ^= octet;
    valeur *= 1'099'511'628'211ULL;
  }
  return valeur;
}

template <class Entier>
bool lireEntier(std::string_view texte, Entier& valeur, int base) {
  const auto [fin, erreur] =
      std::from_chars(texte.data(), texte.data() + texte.size(), valeur, base);
  return erreur == std::errc() && fin == texte.data() + texte.size();
}

// Le JSON du prochain enregistrement intact, retiré du début de `reste` ; vide s'il n'y en a pas.
std::string_view extraireEnregistrement(std::string_view& reste) {
  const auto finEnTete = reste.find('\n');
  // With no newline within 64 bytes, the header is treated as missing or damaged, and reading
  // stops.
  if (finEnTete == std::string_view::npos || finEnTete > 64) return {};
  const std::string_view enTete = reste.substr(0, finEnTete);
  const auto espace = enTete.find(' ');
  std::size_t longueur = 0;
  std::uint64_t attendue = 0;
  // The length is decimal and the checksum is hexadecimal. Any extra character in either makes
  // lireEntier fail.
  if (espace == std::string_view::npos || !lireEntier(enTete.substr(0, espace), longueur, 10) ||
      !lireEntier(enTete.substr(espace + 1), attendue, 16))
    return {};
  const std::string_view apres = reste.substr(finEnTete + 1);
  // This catches a truncated body. For the header "5 …\n", the text that follows must hold 5 bytes
  // and then a newline at index 5.
  if (longueur >= apres.size() || apres[longueur] != '\n') return {};
  const std::string_view json = apres.substr(0, longueur);
  // A body cut off or overwritten in the middle gives a different checksum, so the record and
  // everything after it are ignored.
  if (somme(json) != attendue) return {};
  reste = apres.substr(longueur + 1);
  return json;
}

}  // namespace

std::filesystem::path cheminJournalWifi(const std::filesystem::path& fichierEtat) {
  return std::filesystem::path(fichierEtat).replace_extension(".journal");
}

std::string encadrerEnregistrement(std::string_view json) {
  // A 64-bit value takes at most 16 hex digits. to_chars writes them without leading zeros, and
  // fin marks the end.
  char sommeHexa[17] = {};
  const auto fin = std::to_chars(sommeHexa, sommeHexa + 16, somme(json), 16).ptr;
  std::string texte = std::to_string(json.size()) + ' ' + std::string(sommeHexa, fin) + '\n';
  texte.append(json);
  texte += '\n';
  return texte;
}

std::string enregistrementJournal(std::uint64_t generation, std::string_view modifications,
                                  std::uint64_t revision) {
  // Keys are written in the order generation, mutations, revision.
  std::string json = R"({"generation":)" + std::to_string(generation) + R"(,"mutations":[)";
  json.append(modifications);
  json += R"(],"revision":)" + std::to_string(revision) + "}";
  return encadrerEnregistrement(json);
}

void rejouerJournalWifi(WifiState& etat, std::string_view contenu) {
  ModificationsEnFile enFile(etat);
  // Un redémarrage dans le même processus retrouve la file en mémoire mais les opérations
  // retenues relues du fichier : elles sont complétées sans doublon.
  std::unordered_set<std::string> retenues(etat.applied_op_uuids.begin(),
                                           etat.applied_op_uuids.end());
  for (std::string_view json = extraireEnregistrement(contenu); !json.empty();
       json = extraireEnregistrement(contenu)) {
    const auto enregistrement = nlohmann::json::parse(json, nullptr, false);
    // A record with a missing generation, or one from another generation, is skipped without
    // stopping the loop.
    if (entierNonSigneDe(enregistrement, "generation") != etat.generationJournal) continue;
    if (const auto* modifications = membre(enregistrement, "mutations");
        modifications && modifications->is_array())
      for (const auto& modification : *modifications) {
        // An object already in the queue is still passed on, so that its op_uuid is retained if it
        // was not already.
        if (!enFile.reprendre(modification) && !modification.is_object()) continue;
        std::string operation = texteDe(modification, "op_uuid");
        // retenues prevents adding an op_uuid twice to applied_op_uuids.
        if (retenues.insert(operation).second) etat.retenirOperation(std::move(operation));
      }
    // reprendreRevision never moves the revision backwards.
    if (const auto revision = entierNonSigneDe(enregistrement, "revision"))
      etat.reprendreRevision(*revision);
  }
}

}  // namespace tandik
