// Compression d'un corps de réponse (gzip ou Brotli), partie après partie, sans le recopier en
// un seul texte d'abord.
#pragma once

#include <string>

#include "wifi/http/negociation_http.h"
#include "wifi/http/reponse_http.h"

namespace tandik {

// Corps compressé ; Encodage::Aucun rend le texte tel quel. Un corps gzip est fait de parties
// partagées avec les corps des révisions suivantes tant que leurs parties d'origine vivent.
CorpsReponse compresser(const CorpsReponse& corps, Encodage encodage);

}  // namespace tandik
