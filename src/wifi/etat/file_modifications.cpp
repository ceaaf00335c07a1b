/*
 * Keeps the queue free of duplicates by op_uuid. Accepted modifications are replayed into the
 * served tables, then appended to the queue.
 */
#include "wifi/etat/file_modifications.h"

#include "wifi/acces_json.h"
#include "wifi/etat/snapshot_wifi.h"

namespace tandik {

ModificationsEnFile::ModificationsEnFile(WifiState& etat) : etat_(etat) {
  for (const auto& modification : etat_.mutations)
    operations_.insert(texteDe(modification, "op_uuid"));
}

bool ModificationsEnFile::reprendre(const nlohmann::json& modification) {
  // A non-object, or an op_uuid already seen, leaves both the tables and the queue unchanged.
  if (!modification.is_object() || !operations_.insert(texteDe(modification, "op_uuid")).second)
    return false;
  rejouer(etat_.tables, modification);
  etat_.mutations.push_back(modification);
  return true;
}

}  // namespace tandik
