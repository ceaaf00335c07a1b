#include "wifi/tables_servies.h"

#include "wifi/reponse_http.h"

namespace tandik {

void SerialisationTables::produire() {
  if (!texte && tables) texte = std::make_shared<const std::string>(jsonCompact(*tables));
}

nlohmann::json& TablesServies::modifiables() {
  if (tables_.use_count() > 1) tables_ = std::make_shared<nlohmann::json>(*tables_);
  texte_.reset();
  return *tables_;
}

std::shared_ptr<const nlohmann::json> TablesServies::remplacer(nlohmann::json tables) {
  texte_.reset();
  return std::exchange(tables_, std::make_shared<nlohmann::json>(std::move(tables)));
}

void TablesServies::retenir(const SerialisationTables& produite) {
  if (produite.tables == tables_ && !texte_) texte_ = produite.texte;
}

}  // namespace tandik
