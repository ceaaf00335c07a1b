/*
 * Keeps each table as a list of chunks, where each chunk is one shared string of compact fiche
 * texts joined by commas, plus an index from id to the chunk of its first occurrence. Reads parse
 * or hand out the slice at a fiche's debut and longueur. Every edit goes through texteModifiable:
 * a chunk already handed to a response by serialiser gets a fresh copy, so served bodies never
 * change. Appends go to the last chunk until its text reaches kTailleMorceau, then a new chunk
 * opens. As a result, a chunk can exceed 32 KiB by one fiche.
 */
#include "wifi/instantane/tables_servies.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "wifi/acces_json.h"

namespace tandik {
namespace {

// Taille à laquelle un morceau est clos : assez petit pour qu'une modification se recompresse
// en une milliseconde, assez grand pour que la compression garde presque tout son effet.
constexpr std::size_t kTailleMorceau = std::size_t{32} * 1024;

}  // namespace

// Each slice is reparsed into a tree, and the result's keys follow the std::map order of tables_,
// which makes this costly on large tables.
nlohmann::json TablesServies::lire() const {
  nlohmann::json tables = nlohmann::json::object();
  for (const auto& [nom, table] : tables_) {
    nlohmann::json& liste = tables[nom] = nlohmann::json::array();
    for (const auto& morceau : table.morceaux)
      for (const auto& fiche : morceau.fiches)
        liste.push_back(nlohmann::json::parse(
            std::string_view(*morceau.texte).substr(fiche.debut, fiche.longueur)));
  }
  return tables;
}

std::optional<nlohmann::json> TablesServies::fiche(const std::string& table,
                                                   const std::string& id) const {
  const auto trouvee = tables_.find(table);
  if (trouvee == tables_.end()) return std::nullopt;
  const auto emplacement = trouvee->second.index.find(id);
  if (emplacement == trouvee->second.index.end()) return std::nullopt;
  // The index only names the chunk of the first occurrence, so that chunk is scanned linearly for
  // the first fiche carrying this id.
  const Morceau& morceau = trouvee->second.morceaux[emplacement->second.morceau];
  for (const auto& fiche : morceau.fiches)
    if (fiche.id == id)
      return nlohmann::json::parse(
          std::string_view(*morceau.texte).substr(fiche.debut, fiche.longueur));
  return std::nullopt;
}

void TablesServies::parcourir(const std::string& table,
                              const std::function<void(std::string_view texte)>& visiter) const {
  const auto trouvee = tables_.find(table);
  if (trouvee == tables_.end()) return;
  for (const auto& morceau : trouvee->second.morceaux)
    for (const auto& fiche : morceau.fiches)
      visiter(std::string_view(*morceau.texte).substr(fiche.debut, fiche.longueur));
}

// Copy on write: once served, the old string stays owned by the responses holding it, and this
// chunk switches to a private copy that may be edited.
std::string& TablesServies::texteModifiable(Morceau& morceau) {
  if (morceau.servi) {
    morceau.texte = std::make_shared<std::string>(*morceau.texte);
    morceau.servi = false;
  }
  return *morceau.texte;
}

void TablesServies::remplacerDansMorceau(Morceau& morceau, std::size_t rang,
                                         const std::string& texte) {
  Fiche& cible = morceau.fiches[rang];
  texteModifiable(morceau).replace(cible.debut, cible.longueur, texte);
  const std::size_t ancienne = cible.longueur;
  cible.longueur = texte.size();
  // Later fiches shift by the size difference; for example, a 10-byte fiche replaced by 14 bytes
  // moves each later debut by +4. Subtracting ancienne first cannot underflow because a later
  // fiche starts after the target ends.
  for (std::size_t suivante = rang + 1; suivante < morceau.fiches.size(); ++suivante) {
    std::size_t& debut = morceau.fiches[suivante].debut;
    debut = debut - ancienne + texte.size();
  }
}

void TablesServies::retirerDuMorceau(Morceau& morceau, std::size_t rang) {
  const Fiche& cible = morceau.fiches[rang];
  // La virgule qui suit la fiche part avec elle ; pour la dernière, celle qui la précède.
  std::size_t debut = cible.debut;
  std::size_t fin = cible.debut + cible.longueur;
  // In "a,b,c", removing b erases from b's start to c's start ("b,"), and removing c erases from
  // b's end (",c"). A lone fiche loses only its own text.
  if (rang + 1 < morceau.fiches.size())
    fin = morceau.fiches[rang + 1].debut;
  else if (rang > 0)
    debut = morceau.fiches[rang - 1].debut + morceau.fiches[rang - 1].longueur;
  texteModifiable(morceau).erase(debut, fin - debut);
  for (std::size_t suivante = rang + 1; suivante < morceau.fiches.size(); ++suivante)
    morceau.fiches[suivante].debut -= fin - debut;
  morceau.fiches.erase(morceau.fiches.begin() + static_cast<std::ptrdiff_t>(rang));
}

void TablesServies::ajouterEnFin(Table& table, const std::string& id, const std::string& texte) {
  // An empty table or a full last chunk opens a new chunk.
  if (table.morceaux.empty() || table.morceaux.back().texte->size() >= kTailleMorceau) {
    // Le morceau clos ne grandira plus : sa réserve est rendue.
    if (!table.morceaux.empty() && !table.morceaux.back().servi)
      table.morceaux.back().texte->shrink_to_fit();
    table.morceaux.emplace_back();
  }
  Morceau& morceau = table.morceaux.back();
  std::string& cible = texteModifiable(morceau);
  if (!morceau.fiches.empty()) cible += ',';
  morceau.fiches.push_back({id, cible.size(), texte.size()});
  cible += texte;
  // try_emplace keeps the chunk of the first occurrence, while occurrences counts every append.
  // For example, the same id appended in chunks 0 and 2 gives {0, 2}.
  table.index.try_emplace(id, Emplacement{table.morceaux.size() - 1, 0})
      .first->second.occurrences++;
}

void TablesServies::ecrireFiche(const std::string& table, const nlohmann::json& fiche) {
  ecrireTexteFiche(table, texteDe(fiche, "id"), jsonCompact(fiche));
}

void TablesServies::ecrireTexteFiche(const std::string& table, const std::string& id,
                                     const std::string& texte) {
  // operator[] creates the table if it is absent, so writing into an unknown table adds it.
  Table& cible = tables_[table];
  const auto emplacement = cible.index.find(id);
  if (emplacement == cible.index.end()) return ajouterEnFin(cible, id, texte);
  Morceau& morceau = cible.morceaux[emplacement->second.morceau];
  const auto premiere = std::find_if(morceau.fiches.begin(), morceau.fiches.end(),
                                     [&](const Fiche& fiche) { return fiche.id == id; });
  // The index entry guarantees the chunk holds this id, so premiere points at the first occurrence
  // there.
  remplacerDansMorceau(morceau, static_cast<std::size_t>(premiere - morceau.fiches.begin()), texte);
}

void TablesServies::ajouterTexteFiche(const std::string& table, const std::string& id,
                                      const std::string& texte) {
  ajouterEnFin(tables_[table], id, texte);
}

void TablesServies::retirerFiche(const std::string& table, const std::string& id) {
  const auto trouvee = tables_.find(table);
  if (trouvee == tables_.end()) return;
  Table& cible = trouvee->second;
  const auto emplacement = cible.index.find(id);
  if (emplacement == cible.index.end()) return;
  // Les fiches de même « id » restent rares (instantané incohérent) : seule une fiche unique
  // évite de parcourir les morceaux suivants.
  std::size_t restantes = emplacement->second.occurrences;
  // Scanning starts at the first occurrence's chunk and stops once every counted occurrence is
  // removed.
  for (std::size_t rang = emplacement->second.morceau;
       restantes > 0 && rang < cible.morceaux.size(); ++rang) {
    Morceau& morceau = cible.morceaux[rang];
    // Walking backwards keeps the positions still to visit valid after each erase.
    for (std::size_t position = morceau.fiches.size(); position-- > 0;)
      if (morceau.fiches[position].id == id) {
        retirerDuMorceau(morceau, position);
        --restantes;
      }
  }
  cible.index.erase(emplacement);
}

// A non-object argument leaves no tables at all. viderTable makes an empty list still produce an
// empty table.
void TablesServies::remplacer(const nlohmann::json& tables) {
  tables_.clear();
  if (!tables.is_object()) return;
  for (const auto& [nom, liste] : tables.items()) {
    if (!liste.is_array()) continue;
    viderTable(nom);
    for (const auto& fiche : liste)
      ajouterTexteFiche(nom, texteDe(fiche, "id"), jsonCompact(fiche));
  }
}

void TablesServies::creerTable(const std::string& table) { tables_.try_emplace(table); }

void TablesServies::viderTable(const std::string& table) { tables_[table] = Table{}; }

void TablesServies::serialiser(CorpsReponse& corps) {
  // Les petits textes entre deux morceaux sont regroupés en une seule partie.
  std::string entre = "{";
  for (auto& [nom, table] : tables_) {
    // After the first emitted chunk, entre was emptied by exchange, so this test is also true for
    // every later table.
    if (entre != "{") entre += ',';
    entre += jsonCompact(nom) + ":[";
    bool premier = true;
    for (auto& morceau : table.morceaux) {
      if (morceau.fiches.empty()) continue;
      if (!premier) entre += ',';
      premier = false;
      corps.ajouter(std::exchange(entre, {}));
      // A served string may be shared by earlier bodies, so only a string not yet served is
      // shrunk. Marking it servi makes later edits copy it.
      if (!morceau.servi) morceau.texte->shrink_to_fit();
      morceau.servi = true;
      corps.ajouter(std::shared_ptr<const std::string>(morceau.texte));
    }
    entre += ']';
  }
  corps.ajouter(entre + "}");
}

}  // namespace tandik
