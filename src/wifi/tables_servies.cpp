/*
 * Keeps each table as a vector of records in compact JSON text, with an id-to-first-position index
 * and a cached "[...]" text for the whole table. Every write goes through tables_[...] and resets
 * that table's cache. serialiser rebuilds only the missing caches and hands the shared strings to
 * the response body. lire and fiche parse the stored text back into JSON.
 */
#include "wifi/tables_servies.h"

#include "wifi/acces_json.h"

namespace tandik {

nlohmann::json TablesServies::lire() const {
  nlohmann::json tables = nlohmann::json::object();
  for (const auto& [nom, table] : tables_) {
    // The assignment returns a reference to the new array, which is then filled in place.
    nlohmann::json& liste = tables[nom] = nlohmann::json::array();
    for (const auto& fiche : table.fiches) liste.push_back(nlohmann::json::parse(fiche.texte));
  }
  return tables;
}

std::optional<nlohmann::json> TablesServies::fiche(const std::string& table,
                                                   const std::string& id) const {
  const auto trouvee = tables_.find(table);
  if (trouvee == tables_.end()) return std::nullopt;
  const auto position = trouvee->second.index.find(id);
  if (position == trouvee->second.index.end()) return std::nullopt;
  // The index holds the first position, so with duplicate ids this returns the earliest record.
  return nlohmann::json::parse(trouvee->second.fiches[position->second].texte);
}

void TablesServies::ecrireFiche(const std::string& table, const nlohmann::json& fiche) {
  ecrireTexteFiche(table, texteDe(fiche, "id"), jsonCompact(fiche));
}

void TablesServies::ecrireTexteFiche(const std::string& table, const std::string& id,
                                     std::string texte) {
  Table& cible = tables_[table];
  cible.texte.reset();
  // try_emplace keeps an existing position. A new id gets fiches.size(), which is exactly the slot
  // push_back fills next.
  const auto [position, nouvelle] = cible.index.try_emplace(id, cible.fiches.size());
  if (nouvelle)
    cible.fiches.push_back({id, std::move(texte)});
  else
    cible.fiches[position->second].texte = std::move(texte);
}

void TablesServies::ajouterTexteFiche(const std::string& table, const std::string& id,
                                      std::string texte) {
  Table& cible = tables_[table];
  cible.texte.reset();
  // The index keeps the first position of a repeated id. Appending "p1" twice gives index p1→0 and
  // two records.
  cible.index.try_emplace(id, cible.fiches.size());
  cible.fiches.push_back({id, std::move(texte)});
}

void TablesServies::retirerFiche(const std::string& table, const std::string& id) {
  const auto trouvee = tables_.find(table);
  if (trouvee == tables_.end()) return;
  Table& cible = trouvee->second;
  // An unknown id returns early, so the cached text stays valid.
  if (!cible.index.contains(id)) return;
  // Les fiches de même « id » restent rares (instantané incohérent) : une seule passe les
  // retire toutes, puis l'index est refait.
  std::erase_if(cible.fiches, [&](const Fiche& fiche) { return fiche.id == id; });
  // Erasing shifts later records, so the index is rebuilt. try_emplace keeps the first position of
  // each id.
  cible.index.clear();
  for (std::size_t position = 0; position < cible.fiches.size(); ++position)
    cible.index.try_emplace(cible.fiches[position].id, position);
  cible.texte.reset();
}

void TablesServies::remplacer(const nlohmann::json& tables) {
  // Everything is cleared first, so a non-object argument leaves no tables at all.
  tables_.clear();
  if (!tables.is_object()) return;
  for (const auto& [nom, liste] : tables.items()) {
    if (!liste.is_array()) continue;
    // An empty list still yields an existing table, which serialises as "[]".
    viderTable(nom);
    for (const auto& fiche : liste)
      ajouterTexteFiche(nom, texteDe(fiche, "id"), jsonCompact(fiche));
  }
}

void TablesServies::creerTable(const std::string& table) { tables_.try_emplace(table); }

// Assigning a fresh Table also drops the cached text.
void TablesServies::viderTable(const std::string& table) { tables_[table] = Table{}; }

void TablesServies::serialiser(CorpsReponse& corps) {
  std::string separateur = "{";
  for (auto& [nom, table] : tables_) {
    if (!table.texte) {
      // Two bytes cover the brackets and one byte per record covers its comma, which leaves one
      // byte spare.
      std::size_t taille = 2;
      for (const auto& fiche : table.fiches) taille += fiche.texte.size() + 1;
      std::string texte;
      texte.reserve(taille);
      texte += '[';
      for (const auto& fiche : table.fiches) {
        // A size above 1 means a record already follows '[', so a comma is needed.
        if (texte.size() > 1) texte += ',';
        texte += fiche.texte;
      }
      texte += ']';
      table.texte = std::make_shared<const std::string>(std::move(texte));
    }
    // The name is JSON-quoted. The first entry is prefixed by "{" and later ones by ",".
    corps.ajouter(separateur + jsonCompact(nom) + ":");
    corps.ajouter(table.texte);
    separateur = ",";
  }
  // With no tables, "{" was never written, so the whole "{}" goes out. For example, table a
  // holding x gives "{" "\"a\":" "[x]" "}".
  corps.ajouter(tables_.empty() ? "{}" : "}");
}

}  // namespace tandik
