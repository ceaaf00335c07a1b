#include "wifi/tables_servies.h"

#include "wifi/acces_json.h"
#include "wifi/reponse_http.h"

namespace tandik {

void SerialisationTables::produire() {
  if (!texte && tables) texte = std::make_shared<const std::string>(jsonCompact(*tables));
}

nlohmann::json& TablesServies::copieAModifier() {
  if (tables_.use_count() > 1) tables_ = std::make_shared<nlohmann::json>(*tables_);
  texte_.reset();
  return *tables_;
}

nlohmann::json& TablesServies::modifiables() {
  index_.clear();
  return copieAModifier();
}

std::unordered_map<std::string, std::size_t>& TablesServies::indexDe(const std::string& table) {
  const auto [trouve, nouveau] = index_.try_emplace(table);
  if (nouveau)
    if (const auto liste = tables_->find(table); liste != tables_->end() && liste->is_array())
      for (std::size_t position = 0; position < liste->size(); ++position)
        trouve->second.try_emplace(texteDe((*liste)[position], "id"), position);
  return trouve->second;
}

const nlohmann::json* TablesServies::fiche(const std::string& table, const std::string& id) {
  const auto& index = indexDe(table);
  const auto position = index.find(id);
  return position == index.end() ? nullptr : &(*tables_)[table][position->second];
}

void TablesServies::ecrireFiche(const std::string& table, nlohmann::json fiche) {
  auto& index = indexDe(table);
  nlohmann::json& liste = copieAModifier()[table];
  if (!liste.is_array()) {
    liste = nlohmann::json::array();
    index.clear();
  }
  const auto [position, nouvelle] = index.try_emplace(texteDe(fiche, "id"), liste.size());
  if (nouvelle)
    liste.push_back(std::move(fiche));
  else
    liste[position->second] = std::move(fiche);
}

std::shared_ptr<const nlohmann::json> TablesServies::remplacer(nlohmann::json tables) {
  texte_.reset();
  index_.clear();
  return std::exchange(tables_, std::make_shared<nlohmann::json>(std::move(tables)));
}

void TablesServies::retenir(const SerialisationTables& produite) {
  if (produite.tables == tables_ && !texte_) texte_ = produite.texte;
}

}  // namespace tandik
