/*
 * Keeps one unique key field per module table. Values are compared in a normalized form: edge
 * blanks dropped, inner runs of blanks collapsed to one space, and ASCII and Latin-1 capitals
 * lowered. refusCleEnDouble walks the stored records of the table, looking for a record with
 * another id that carries the same normalized key. When it finds one, it returns a French message
 * naming that record's holder.
 */
#include "wifi/routes/cles_uniques.h"

#include <array>

#include "wifi/acces_json.h"

namespace tandik {
namespace {

// Table, key field and the noun used in the refusal message. These five tables are also the ones
// estTableModule recognizes.
constexpr std::array<CleUnique, 5> kCles{{
    {"dossiers_salaries", "matricule_rh", "matricule"},
    {"contrats_avenants", "numero_contrat", "numéro de contrat"},
    {"conges_absences", "reference_conge", "numéro d'absence"},
    {"paie_salaires", "numero_bulletin", "numéro de bulletin"},
    {"evaluations_discipline", "reference_suivi", "numéro d'acte RH"},
}};

// A string is used as it is and a number by its JSON text (42 gives "42"). A null pointer or any
// other type gives an empty text, which never counts as a key.
std::string texteDeValeur(const nlohmann::json* valeur) {
  if (!valeur) return {};
  if (valeur->is_string()) return valeur->get<std::string>();
  if (valeur->is_number()) return valeur->dump();
  return {};
}

// Longueur en octets du blanc qui commence en `position`, 0 si ce n'en est pas un.
std::size_t longueurBlanc(std::string_view texte, std::size_t position) {
  // Reads past the end return 0, which matches no blank, so checking a multi-byte sequence at the
  // end of the string stays in bounds.
  const auto octet = [&](std::size_t i) {
    return i < texte.size() ? static_cast<unsigned char>(texte[i]) : 0U;
  };
  const unsigned char c = octet(position);
  // Tab through carriage return are the bytes 0x09 to 0x0D. 0xC2 0xA0 is U+00A0 in UTF-8, and 0xE2
  // 0x80 0xAF is U+202F.
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (c == 0xC2 && octet(position + 1) == 0xA0) return 2;
  if (c == 0xE2 && octet(position + 1) == 0x80 && octet(position + 2) == 0xAF) return 3;
  return 0;
}

// Blancs de bord retirés et suites intérieures réduites à une espace.
std::string blancsReduits(std::string_view texte) {
  std::string resultat;
  bool espaceEnAttente = false;
  for (std::size_t i = 0; i < texte.size();) {
    if (const std::size_t blanc = longueurBlanc(texte, i)) {
      // A space is owed only once something has been written, so leading blanks vanish. Trailing
      // blanks set the flag, but no character follows to emit it. For example, "  A" then U+00A0,
      // a space, "B " becomes "A B".
      espaceEnAttente = !resultat.empty();
      i += blanc;
      continue;
    }
    if (espaceEnAttente) resultat += ' ';
    espaceEnAttente = false;
    resultat += texte[i++];
  }
  return resultat;
}

std::string texteAffiche(const nlohmann::json& fiche, std::string_view champ) {
  return blancsReduits(texteDeValeur(membre(fiche, champ)));
}

}  // namespace

std::optional<CleUnique> cleUniqueDe(std::string_view table) {
  for (const auto& cle : kCles)
    if (cle.table == table) return cle;
  return std::nullopt;
}

std::string normaliserCle(const nlohmann::json& valeur) {
  std::string texte = blancsReduits(texteDeValeur(&valeur));
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // Bytes are changed in place; adding 0x20 turns an ASCII capital into its lower-case letter.
    auto& c = reinterpret_cast<unsigned char&>(texte[i]);
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<unsigned char>(c + 0x20);
    } else if (c == 0xC3 && i + 1 < texte.size()) {
      // À (U+00C0) à Þ (U+00DE), sauf × (U+00D7) : second octet 0x80 à 0x9E.
      auto& suivant = reinterpret_cast<unsigned char&>(texte[i + 1]);
      if (suivant >= 0x80 && suivant <= 0x9E && suivant != 0x97)
        suivant = static_cast<unsigned char>(suivant + 0x20);
      // The continuation byte is skipped so it is never read as a lead byte. For example, É (0xC3
      // 0x89) becomes é (0xC3 0xA9).
      ++i;
    }
  }
  return texte;
}

std::optional<std::string> refusCleEnDouble(const TablesServies& tables, const std::string& table,
                                            const nlohmann::json& fiche,
                                            const nlohmann::json* stockee) {
  const auto cle = cleUniqueDe(table);
  if (!cle) return std::nullopt;
  const nlohmann::json* valeur = membre(fiche, cle->champ);
  const std::string cherchee = valeur ? normaliserCle(*valeur) : std::string();
  // A missing field, or one that normalizes to empty, is never refused as a duplicate.
  if (cherchee.empty()) return std::nullopt;
  const nlohmann::json* gardee = stockee ? membre(*stockee, cle->champ) : nullptr;
  // If the stored copy of this same record already has this key, the edit keeps it and is allowed,
  // even when an older duplicate exists.
  if (gardee && normaliserCle(*gardee) == cherchee) return std::nullopt;

  const std::string id = texteDe(fiche, "id");
  std::optional<nlohmann::json> autre;
  // The callback cannot stop the walk, so it returns early once a match is found. A record with
  // the same id is the one being edited and does not count as a duplicate.
  tables.parcourir(table, [&](std::string_view texte) {
    if (autre) return;
    auto lue = nlohmann::json::parse(texte, nullptr, false);
    const nlohmann::json* sienne = membre(lue, cle->champ);
    if (sienne && normaliserCle(*sienne) == cherchee && texteDe(lue, "id") != id)
      autre = std::move(lue);
  });
  if (!autre) return std::nullopt;
  // The message shows the other record's key as that record displays it, with blanks reduced but
  // case kept, not the normalized form.
  std::string nom = texteAffiche(*autre, "nom_complet");
  if (nom.empty()) nom = "une autre fiche";
  return "Le " + std::string(cle->nom) + " " + texteAffiche(*autre, cle->champ) +
         " est déjà attribué à " + nom + ".";
}

}  // namespace tandik
