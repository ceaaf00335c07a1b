// Coquille de bureau sur GTK 3 et WebKitGTK : la fenêtre, la vue web servie par le schéma
// « tandik », et le pont de commandes par gestionnaire de messages avec réponse.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "plateforme/coquille_webview.h"
#include "plateforme/jeton_session.h"
#include "pont/appel_requete.h"

namespace tandik {
namespace {

constexpr const char* kSchema = "tandik";
constexpr const char* kPrefixeOrigine = "tandik://app/";
constexpr const char* kCanal = "tandik";
constexpr const char* kCanalFenetre = "tandikFenetre";
constexpr const char* kEvenementFermeture =
    "window.dispatchEvent(new Event('tandik-fermeture-demandee'));";

// Monde de scripts isolé où vivent les canaux de l'hôte : aucun script de page, d'aucun cadre, ne
// les voit. Son script n'est injecté que dans le document principal de l'origine de l'hôte.
constexpr const char* kMondePont = "tandik-pont";

// Fonction commune aux deux scripts du pont : vrai si un cadre de la page, à quelque profondeur,
// a l'origine de l'application et peut exécuter des scripts. Un tel cadre atteindrait le pont de
// la page ; tant qu'il existe, aucun appel n'est servi, puisqu'il pourrait venir de lui. Le cadre
// d'impression (bac à sable sans scripts) ne compte pas ; un cadre d'une autre origine n'a pas
// accès à la page.
constexpr const char* kFonctionCadreAScripts = R"JS(
const cadreAScripts = (fenetre) => {
  for (let i = 0; i < fenetre.frames.length; i++) {
    let element;
    try {
      element = fenetre.frames[i].frameElement;
    } catch {
      continue;
    }
    if (!element) continue;
    const sansScripts = element.hasAttribute('sandbox') && !element.sandbox.contains('allow-scripts');
    if (!sansScripts || cadreAScripts(fenetre.frames[i])) return true;
  }
  return false;
};
)JS";

constexpr const char* kScriptPontIsole = R"JS(
((message) => {
  if (window !== window.top || location.protocol !== 'tandik:' || location.host !== 'app') return;
  const canal = window.webkit.messageHandlers.tandik;
  const fenetre = window.webkit.messageHandlers.tandikFenetre;
  // Seul le document principal émet ces événements : un cadre d'une autre origine n'atteint pas
  // son document. L'appel arrive en objet cloné d'un monde à l'autre (aucun objet partagé) et
  // repart tel quel vers l'hôte : un long texte d'argument n'est jamais remis en JSON.
  document.addEventListener('tandik-pont-appel', (evenement) => {
    const appel = evenement.detail;
    if (!appel || typeof appel !== 'object' || typeof appel.numero !== 'number') return;
    const repondre = (reponse) =>
      document.dispatchEvent(new CustomEvent('tandik-pont-reponse', {
        detail: JSON.stringify({ numero: appel.numero, ...reponse }),
      }));
    if (cadreAScripts(window)) return repondre({ erreur: message });
    canal.postMessage({ nom: appel.nom, arguments: appel.arguments }).then(
      (valeur) => repondre({ valeur }),
      (erreur) => repondre({ erreur: String(erreur && erreur.message !== undefined ? erreur.message : erreur) }),
    );
  });
  document.addEventListener('tandik-pont-fenetre', (evenement) => {
    if (typeof evenement.detail === 'string' && !cadreAScripts(window))
      fenetre.postMessage(evenement.detail);
  });
})
)JS";

// Point d'entrée du pont dans le monde de la page, pour le seul document principal de l'origine
// de l'hôte ; il parle au monde isolé par événements de ce document. Une commande à long texte
// (textesLongs : commande → argument) l'envoie en corps d'une requête POST à l'hôte, signée du
// jeton du lancement que seul ce script connaît : ni cadre ni travailleur ne peut l'imiter.
constexpr const char* kScriptPont = R"JS(
((jeton, textesLongs, message) => {
  if (window !== window.top || location.protocol !== 'tandik:' || location.host !== 'app') return;
  const envoyer = window.fetch.bind(window);
  const attentes = new Map();
  let dernier = 0;
  document.addEventListener('tandik-pont-reponse', (evenement) => {
    const reponse = JSON.parse(evenement.detail);
    const attente = attentes.get(reponse.numero);
    if (!attente) return;
    attentes.delete(reponse.numero);
    if ('erreur' in reponse) attente.rejeter(new Error(reponse.erreur));
    else attente.resoudre(reponse.valeur ?? null);
  });
  const emettre = (type, detail) => document.dispatchEvent(new CustomEvent(type, { detail }));
  // Un en-tête ne porte que de l'ASCII : les autres caractères s'écrivent en \u de JSON.
  const jsonAscii = (valeur) =>
    JSON.stringify(valeur).replace(/[\u007f-\uffff]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'));
  const appelerParRequete = async (nom, parametre, args) => {
    const { [parametre]: corps, ...autres } = args;
    let reponse;
    try {
      reponse = await envoyer('tandik://app/_pont/' + encodeURIComponent(nom), {
        method: 'POST',
        headers: {
          'Tandik-Jeton': jeton,
          'Tandik-Arguments': jsonAscii(autres),
          'Tandik-Longueur': String(corps.length),
        },
        body: corps,
        cache: 'no-store',
      });
    } catch (erreur) {
      throw new Error(`Appel de la commande « ${nom} » impossible : ${erreur && erreur.message}`);
    }
    const texte = await reponse.text();
    if (!reponse.ok) throw new Error(texte);
    return reponse.headers.get('Tandik-Resultat') === 'nul' ? null : texte;
  };
  Object.defineProperty(window, 'tandikHote', {
    value: Object.freeze({
      appeler: (nom, args) => {
        if (cadreAScripts(window)) return Promise.reject(new Error(message));
        const parametre = Object.hasOwn(textesLongs, nom) ? textesLongs[nom] : undefined;
        if (parametre !== undefined && args && typeof args[parametre] === 'string')
          return appelerParRequete(nom, parametre, args);
        return new Promise((resoudre, rejeter) => {
          const numero = ++dernier;
          attentes.set(numero, { resoudre, rejeter });
          emettre('tandik-pont-appel', { numero, nom, arguments: args ?? {} });
        });
      },
      signalerSaisie: (enCours) => emettre('tandik-pont-fenetre', enCours ? 'saisie' : 'rien'),
      fermerFenetre: () => emettre('tandik-pont-fenetre', 'fermer'),
    }),
  });
})
)JS";

struct Coquille {
  const ContexteApplication* contexte;
  const RegistreCommandes* registre;
  bool automatisation;
  // Secret de ce lancement pour les appels par requête, remis au seul script du pont.
  std::string jetonAppels = generer_jeton();
  WebKitWebContext* web = nullptr;
  WebKitWebView* vue = nullptr;
  GtkWidget* fenetre = nullptr;
  // Le client signale une saisie non enregistrée : fermer la fenêtre doit alors lui demander.
  bool saisieEnCours = false;
};

bool commencePar(const char* texte, std::string_view prefixe) {
  return texte != nullptr && std::string_view(texte).substr(0, prefixe.size()) == prefixe;
}

void repondreIntrouvable(WebKitURISchemeRequest* requete, const char* chemin) {
  GError* erreur =
      g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Fichier introuvable : %s", chemin);
  webkit_uri_scheme_request_finish_error(requete, erreur);
  g_error_free(erreur);
}

// Sources « 'sha256-…' » des scripts en ligne d'une page intégrée (sortie de la construction du
// client) : eux seuls s'exécutent en plus des fichiers de l'origine.
std::string empreintesScriptsEnLigne(std::string_view html) {
  std::string sources;
  std::size_t position = 0;
  while ((position = html.find("<script", position)) != std::string_view::npos) {
    const std::size_t finBalise = html.find('>', position);
    const std::size_t fin = html.find("</script>", finBalise);
    if (finBalise == std::string_view::npos || fin == std::string_view::npos) break;
    if (html.substr(position, finBalise - position).find(" src=") == std::string_view::npos) {
      const std::string_view script = html.substr(finBalise + 1, fin - finBalise - 1);
      GChecksum* somme = g_checksum_new(G_CHECKSUM_SHA256);
      g_checksum_update(somme, reinterpret_cast<const guchar*>(script.data()),
                        static_cast<gssize>(script.size()));
      guint8 empreinte[32];
      gsize taille = sizeof empreinte;
      g_checksum_get_digest(somme, empreinte, &taille);
      g_checksum_free(somme);
      gchar* base64 = g_base64_encode(empreinte, taille);
      sources += std::string(" 'sha256-") + base64 + "'";
      g_free(base64);
    }
    position = fin;
  }
  return sources;
}

using EnTete = std::pair<const char*, std::string>;

// Réponse du schéma ; le contenu passe à WebKit sans copie.
void repondre(WebKitURISchemeRequest* requete, guint statut, std::string texte,
              const std::string& type, const std::optional<EnTete>& enTete) {
  auto* contenu = new std::string(std::move(texte));
  GBytes* octets = g_bytes_new_with_free_func(
      contenu->data(), contenu->size(), [](gpointer p) { delete static_cast<std::string*>(p); },
      contenu);
  const auto taille = static_cast<gint64>(g_bytes_get_size(octets));
  GInputStream* flux = g_memory_input_stream_new_from_bytes(octets);
  g_bytes_unref(octets);

  WebKitURISchemeResponse* reponse = webkit_uri_scheme_response_new(flux, taille);
  const std::string typeMime = type.substr(0, type.find(';'));
  webkit_uri_scheme_response_set_content_type(reponse, typeMime.c_str());
  webkit_uri_scheme_response_set_status(reponse, statut, nullptr);
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Type", type.c_str());
  if (enTete) soup_message_headers_append(entetes, enTete->first, enTete->second.c_str());
  webkit_uri_scheme_response_set_http_headers(reponse, entetes);
  webkit_uri_scheme_request_finish_with_response(requete, reponse);
  g_object_unref(reponse);
  g_object_unref(flux);
}

std::optional<std::string_view> enTeteRequete(SoupMessageHeaders* entetes, const char* nom) {
  const char* valeur = entetes != nullptr ? soup_message_headers_get_one(entetes, nom) : nullptr;
  return valeur != nullptr ? std::optional<std::string_view>(valeur) : std::nullopt;
}

// Corps de la requête lu dans un seul texte, borné ; un tampon de lecture sert à tous les morceaux.
std::string lireCorps(WebKitURISchemeRequest* requete, SoupMessageHeaders* entetes,
                      const std::string& commande) {
  CorpsAppel corps(commande, estimationCorps(enTeteRequete(entetes, "Tandik-Longueur")));
  GInputStream* flux = webkit_uri_scheme_request_get_http_body(requete);
  if (flux == nullptr) return {};
  constexpr std::size_t kMorceau = std::size_t{1} << 20;
  std::string morceau(kMorceau, '\0');
  GError* erreur = nullptr;
  try {
    gsize lus = kMorceau;
    while (lus == kMorceau &&
           g_input_stream_read_all(flux, morceau.data(), kMorceau, &lus, nullptr, &erreur))
      corps.ajouter(std::string_view(morceau).substr(0, lus));
  } catch (...) {
    g_object_unref(flux);
    throw;
  }
  g_object_unref(flux);
  if (erreur != nullptr) {
    const std::string message =
        std::string("Lecture de l'argument impossible : ") + erreur->message;
    g_error_free(erreur);
    throw ErreurCommande(message);
  }
  return corps.reunir();
}

// Commande à long texte reçue en POST : même registre, mêmes messages que le pont ; le résultat
// nul se distingue d'un texte vide par l'en-tête « Tandik-Resultat ».
void recevoirAppel(WebKitURISchemeRequest* requete, const Coquille& coquille) {
  constexpr const char* kTypeTexte = "text/plain; charset=utf-8";
  try {
    if (webkit_uri_scheme_request_get_web_view(requete) != coquille.vue ||
        !commencePar(webkit_web_view_get_uri(coquille.vue), kPrefixeOrigine) ||
        !commencePar(webkit_uri_scheme_request_get_uri(requete), kPrefixeOrigine))
      throw ErreurCommande(kMessagePageEtrangere);
    SoupMessageHeaders* entetes = webkit_uri_scheme_request_get_http_headers(requete);
    const char* chemin = webkit_uri_scheme_request_get_path(requete);
    AppelPrepare appel = preparerAppel(
        {webkit_uri_scheme_request_get_http_method(requete), chemin ? chemin : "",
         enTeteRequete(entetes, "Origin"), enTeteRequete(entetes, "Referer"),
         enTeteRequete(entetes, "Tandik-Jeton"), enTeteRequete(entetes, "Tandik-Arguments")},
        coquille.jetonAppels, *coquille.registre);
    std::string corps = lireCorps(requete, entetes, appel.commande);
    const ResultatCommande resultat =
        executerAppel(*coquille.registre, std::move(appel), std::move(corps));
    repondre(requete, 200, resultat.value_or(""), kTypeTexte,
             EnTete{"Tandik-Resultat", resultat ? "texte" : "nul"});
  } catch (const std::exception& erreur) {
    repondre(requete, 400, erreur.what(), kTypeTexte, EnTete{"Tandik-Resultat", "erreur"});
  }
}

void servirRequete(WebKitURISchemeRequest* requete, gpointer donnees) {
  const auto* coquille = static_cast<Coquille*>(donnees);
  const char* methode = webkit_uri_scheme_request_get_http_method(requete);
  if (methode != nullptr && std::string_view(methode) == "POST")
    return recevoirAppel(requete, *coquille);
  const char* chemin = webkit_uri_scheme_request_get_path(requete);
  const char* uri = webkit_uri_scheme_request_get_uri(requete);
  std::optional<Ressource> ressource;
  if (commencePar(uri, kPrefixeOrigine) && chemin != nullptr) {
    try {
      ressource = coquille->contexte->servirFichier(chemin);
    } catch (const std::exception&) {
      ressource.reset();
    }
  }
  if (!ressource) return repondreIntrouvable(requete, chemin ? chemin : "");

  const std::string& type = ressource->typeContenu;
  const std::string typeMime = type.substr(0, type.find(';'));
  const std::string politique =
      typeMime == "text/html"
          ? coquille->contexte->politiqueSecurite + empreintesScriptsEnLigne(ressource->contenu)
          : std::string();
  repondre(requete, 200, std::move(ressource->contenu), type,
           politique.empty() ? std::nullopt
                             : std::optional<EnTete>({"Content-Security-Policy", politique}));
}

JSCValue* valeurResultat(JSCContext* js, const ResultatCommande& resultat) {
  return resultat ? jsc_value_new_string(js, resultat->c_str()) : jsc_value_new_null(js);
}

std::string texteJs(JSCValue* valeur) {
  char* texte = jsc_value_to_string(valeur);
  std::string copie = texte;
  g_free(texte);
  return copie;
}

// Un argument de commande : texte, nombre, booléen ou nul ; tout autre valeur est refusée.
std::optional<nlohmann::json> argumentJs(JSCValue* valeur) {
  if (jsc_value_is_string(valeur)) return texteJs(valeur);
  if (jsc_value_is_boolean(valeur)) return static_cast<bool>(jsc_value_to_boolean(valeur));
  if (jsc_value_is_null(valeur)) return nlohmann::json(nullptr);
  if (!jsc_value_is_number(valeur)) return std::nullopt;
  // Un entier reste un entier, comme à la lecture d'un texte JSON.
  const double nombre = jsc_value_to_double(valeur);
  if (nombre == std::floor(nombre) && std::abs(nombre) <= 9007199254740991.0)
    return nombre >= 0 ? nlohmann::json(static_cast<std::uint64_t>(nombre))
                       : nlohmann::json(static_cast<std::int64_t>(nombre));
  return nombre;
}

// Les arguments sont lus un à un dans l'objet du message : un long texte (l'instantané de
// plusieurs mégaoctets) passe sans être ni échappé en JSON ni relu par un analyseur.
std::optional<nlohmann::json> argumentsJs(JSCValue* objet) {
  nlohmann::json arguments = nlohmann::json::object();
  if (jsc_value_is_undefined(objet)) return arguments;
  if (!jsc_value_is_object(objet) || jsc_value_is_array(objet)) return std::nullopt;
  gchar** noms = jsc_value_object_enumerate_properties(objet);
  bool correct = true;
  for (gchar** nom = noms; correct && nom != nullptr && *nom != nullptr; ++nom) {
    JSCValue* valeur = jsc_value_object_get_property(objet, *nom);
    if (!jsc_value_is_undefined(valeur)) {
      auto argument = argumentJs(valeur);
      if (argument)
        arguments[*nom] = std::move(*argument);
      else
        correct = false;
    }
    g_object_unref(valeur);
  }
  g_strfreev(noms);
  return correct ? std::optional(std::move(arguments)) : std::nullopt;
}

gboolean recevoirCommande(WebKitUserContentManager*, JSCValue* message,
                          WebKitScriptMessageReply* reponse, gpointer donnees) {
  const auto* coquille = static_cast<Coquille*>(donnees);
  if (!commencePar(webkit_web_view_get_uri(coquille->vue), kPrefixeOrigine)) {
    webkit_script_message_reply_return_error_message(reponse, kMessagePageEtrangere);
    return TRUE;
  }
  std::optional<std::string> nom;
  std::optional<nlohmann::json> arguments;
  if (jsc_value_is_object(message)) {
    JSCValue* valeurNom = jsc_value_object_get_property(message, "nom");
    if (jsc_value_is_string(valeurNom)) nom = texteJs(valeurNom);
    g_object_unref(valeurNom);
    JSCValue* valeurArguments = jsc_value_object_get_property(message, "arguments");
    arguments = argumentsJs(valeurArguments);
    g_object_unref(valeurArguments);
  }
  if (!nom || !arguments) {
    webkit_script_message_reply_return_error_message(reponse, "Appel de commande mal formé.");
    return TRUE;
  }
  try {
    const ResultatCommande resultat = coquille->registre->executer(*nom, std::move(*arguments));
    JSCValue* valeur = valeurResultat(jsc_value_get_context(message), resultat);
    webkit_script_message_reply_return_value(reponse, valeur);
    g_object_unref(valeur);
  } catch (const std::exception& erreur) {
    webkit_script_message_reply_return_error_message(reponse, erreur.what());
  }
  return TRUE;
}

// La vue ne quitte jamais l'origine de l'hôte : un lien extérieur passe par les commandes.
gboolean deciderNavigation(WebKitWebView*, WebKitPolicyDecision* decision,
                           WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Ni blob: ni data: : un tel document, chargé dans un cadre, aurait l'origine de la page (ou
  // la sienne) et ses scripts atteindraient le pont ; l'hôte n'en a jamais besoin.
  const bool interne = commencePar(uri, kPrefixeOrigine) || commencePar(uri, "about:");
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || !interne)
    webkit_policy_decision_ignore(decision);
  else
    webkit_policy_decision_use(decision);
  return TRUE;
}

// Avec une saisie en cours, la demande de fermeture passe par la page, qui pose la même question
// qu'en naviguant et rappelle fermerFenetre() si l'utilisateur choisit de quitter.
bool retenirFermeture(Coquille& coquille) {
  if (!coquille.saisieEnCours) return false;
  webkit_web_view_evaluate_javascript(coquille.vue, kEvenementFermeture, -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
  return true;
}

// Bouton de fermeture du gestionnaire de fenêtres.
gboolean fermetureDemandee(GtkWidget*, GdkEvent*, gpointer donnees) {
  return retenirFermeture(*static_cast<Coquille*>(donnees)) ? TRUE : FALSE;
}

// window.close() ou la fin d'une session d'automatisation ferment la fenêtre, donc le programme.
void fermerVue(WebKitWebView*, gpointer donnees) {
  auto& coquille = *static_cast<Coquille*>(donnees);
  if (!retenirFermeture(coquille)) gtk_widget_destroy(coquille.fenetre);
}

void recevoirMessageFenetre(WebKitUserContentManager*, WebKitJavascriptResult* resultat,
                            gpointer donnees) {
  auto& coquille = *static_cast<Coquille*>(donnees);
  if (!commencePar(webkit_web_view_get_uri(coquille.vue), kPrefixeOrigine)) return;
  JSCValue* valeur = webkit_javascript_result_get_js_value(resultat);
  if (!jsc_value_is_string(valeur)) return;
  char* texte = jsc_value_to_string(valeur);
  const std::string message = texte;
  g_free(texte);
  if (message == "saisie")
    coquille.saisieEnCours = true;
  else if (message == "rien")
    coquille.saisieEnCours = false;
  else if (message == "fermer")
    gtk_widget_destroy(coquille.fenetre);
}

// Une page rechargée ou un processus web tombé n'a plus de saisie à protéger : sans cela la
// fenêtre ne pourrait plus se fermer.
void oublierSaisie(Coquille& coquille) { coquille.saisieEnCours = false; }

void chargementChange(WebKitWebView*, WebKitLoadEvent evenement, gpointer donnees) {
  if (evenement == WEBKIT_LOAD_STARTED) oublierSaisie(*static_cast<Coquille*>(donnees));
}

void processusWebTermine(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer donnees) {
  oublierSaisie(*static_cast<Coquille*>(donnees));
}

WebKitWebView* vuePourAutomatisation(WebKitAutomationSession*, gpointer donnees) {
  return static_cast<Coquille*>(donnees)->vue;
}

void automatisationDemarree(WebKitWebContext*, WebKitAutomationSession* session, gpointer donnees) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "TANDIK Rodarev OD Aze");
  webkit_application_info_set_version(info, VERSION_TANDIK_MAJEURE, VERSION_TANDIK_MINEURE,
                                      VERSION_TANDIK_CORRECTIVE);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(vuePourAutomatisation), donnees);
}

WebKitWebContext* creerContexteWeb(Coquille& coquille) {
  const ContexteApplication& contexte = *coquille.contexte;
  WebKitWebsiteDataManager* donnees = webkit_website_data_manager_new(
      "base-data-directory", contexte.dossierDonnees.c_str(), "base-cache-directory",
      contexte.dossierCache.c_str(), nullptr);
  WebKitWebContext* web = webkit_web_context_new_with_website_data_manager(donnees);
  g_object_unref(donnees);
  webkit_web_context_register_uri_scheme(web, kSchema, servirRequete, &coquille, nullptr);
  WebKitSecurityManager* securite = webkit_web_context_get_security_manager(web);
  webkit_security_manager_register_uri_scheme_as_secure(securite, kSchema);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, kSchema);
  if (coquille.automatisation) {
    webkit_web_context_set_automation_allowed(web, TRUE);
    g_signal_connect(web, "automation-started", G_CALLBACK(automatisationDemarree), &coquille);
  }
  return web;
}

// Scripts du pont appliqués à leurs paramètres (le jeton et les commandes à long texte pour celui
// de la page ; le message de refus pour les deux), précédés de leur fonction commune.
std::string scriptPont(const Coquille& coquille) {
  const nlohmann::json jeton = coquille.jetonAppels;
  const nlohmann::json textesLongs = coquille.registre->commandesTexteLong();
  const nlohmann::json message = kMessagePageEtrangere;
  return std::string("{") + kFonctionCadreAScripts + "(" + kScriptPont + ")(" + jeton.dump() +
         ", " + textesLongs.dump() + ", " + message.dump() + ");}";
}

std::string scriptPontIsole() {
  const nlohmann::json message = kMessagePageEtrangere;
  return std::string("{") + kFonctionCadreAScripts + "(" + kScriptPontIsole + ")(" +
         message.dump() + ");}";
}

WebKitWebView* creerVue(Coquille& coquille) {
  WebKitUserContentManager* contenus = webkit_user_content_manager_new();
  // Canaux enregistrés dans le seul monde isolé : un cadre (data:, blob:, srcdoc, bac à sable)
  // n'a aucun moyen de les appeler.
  webkit_user_content_manager_register_script_message_handler_with_reply(contenus, kCanal,
                                                                         kMondePont);
  g_signal_connect(contenus, "script-message-with-reply-received::tandik",
                   G_CALLBACK(recevoirCommande), &coquille);
  g_signal_connect(contenus, "script-message-received::tandikFenetre",
                   G_CALLBACK(recevoirMessageFenetre), &coquille);
  webkit_user_content_manager_register_script_message_handler_in_world(contenus, kCanalFenetre,
                                                                       kMondePont);
  for (WebKitUserScript* script :
       {webkit_user_script_new_for_world(
            scriptPontIsole().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kMondePont, nullptr, nullptr),
        webkit_user_script_new(scriptPont(coquille).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr)}) {
    webkit_user_content_manager_add_script(contenus, script);
    webkit_user_script_unref(script);
  }

  auto* vue = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", coquille.web, "user-content-manager", contenus,
      "is-controlled-by-automation", coquille.automatisation ? TRUE : FALSE, nullptr));
  g_object_unref(contenus);
  WebKitSettings* reglages = webkit_web_view_get_settings(vue);
  webkit_settings_set_enable_developer_extras(reglages, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(reglages, FALSE);
  g_signal_connect(vue, "decide-policy", G_CALLBACK(deciderNavigation), nullptr);
  g_signal_connect(vue, "load-changed", G_CALLBACK(chargementChange), &coquille);
  g_signal_connect(vue, "web-process-terminated", G_CALLBACK(processusWebTermine), &coquille);
  return vue;
}

// L'icône de la fenêtre est le logo du client intégré : aucun fichier à installer.
void poserIcone(GtkWindow* fenetre, const ContexteApplication& contexte) {
  const auto logo = contexte.servirFichier(contexte.iconeFenetre);
  if (!logo) return;
  GdkPixbufLoader* chargeur = gdk_pixbuf_loader_new();
  if (gdk_pixbuf_loader_write(chargeur, reinterpret_cast<const guchar*>(logo->contenu.data()),
                              logo->contenu.size(), nullptr) &&
      gdk_pixbuf_loader_close(chargeur, nullptr))
    gtk_window_set_icon(fenetre, gdk_pixbuf_loader_get_pixbuf(chargeur));
  else
    gdk_pixbuf_loader_close(chargeur, nullptr);
  g_object_unref(chargeur);
}

void activer(GtkApplication* application, gpointer donnees) {
  auto& coquille = *static_cast<Coquille*>(donnees);
  const ConfigurationFenetre& configuration = coquille.contexte->fenetre;
  GtkWidget* fenetre = gtk_application_window_new(application);
  gtk_widget_set_name(fenetre, configuration.etiquette.c_str());
  gtk_window_set_title(GTK_WINDOW(fenetre), configuration.titre.c_str());
  gtk_window_set_default_size(GTK_WINDOW(fenetre), configuration.largeur, configuration.hauteur);
  GdkGeometry geometrie{};
  geometrie.min_width = configuration.largeurMinimale;
  geometrie.min_height = configuration.hauteurMinimale;
  gtk_window_set_geometry_hints(GTK_WINDOW(fenetre), nullptr, &geometrie, GDK_HINT_MIN_SIZE);
  poserIcone(GTK_WINDOW(fenetre), *coquille.contexte);

  coquille.fenetre = fenetre;
  g_signal_connect(fenetre, "delete-event", G_CALLBACK(fermetureDemandee), &coquille);
  coquille.web = creerContexteWeb(coquille);
  coquille.vue = creerVue(coquille);
  g_signal_connect(coquille.vue, "close", G_CALLBACK(fermerVue), &coquille);
  gtk_container_add(GTK_CONTAINER(fenetre), GTK_WIDGET(coquille.vue));
  const std::string page = std::string(kPrefixeOrigine) + coquille.contexte->pageInitiale;
  webkit_web_view_load_uri(coquille.vue, page.c_str());
  gtk_widget_show_all(fenetre);
}

// L'automatisation n'est permise que lorsque WebKitWebDriver lance le programme : il passe
// « --automation » et ouvre son serveur d'inspection, ce qu'aucun lancement ordinaire ne fait.
bool lanceParWebDriver(int argc, char** argv) {
  if (std::getenv("WEBKIT_INSPECTOR_SERVER") == nullptr) return false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--automation") == 0) return true;
  return false;
}

}  // namespace

int executerApplication(const ContexteApplication& contexte, const RegistreCommandes& registre,
                        int argc, char** argv) {
  // Sous X11, la classe de la fenêtre (WM_CLASS) vaut l'identifiant de l'application, comme
  // l'app_id sous Wayland : le bureau relie la fenêtre à son entrée de menu (StartupWMClass).
  g_set_prgname(contexte.identifiantApplication.c_str());
  if (!gtk_init_check(nullptr, nullptr))
    throw ErreurDemarrage(
        "aucun affichage graphique disponible ; lancez-la sous un écran virtuel avec "
        "« xvfb-run -a make run »");
  gdk_set_program_class(contexte.identifiantApplication.c_str());
  Coquille coquille{&contexte, &registre, lanceParWebDriver(argc, argv)};
  GtkApplication* application =
      gtk_application_new(contexte.identifiantApplication.c_str(), G_APPLICATION_NON_UNIQUE);
  g_signal_connect(application, "activate", G_CALLBACK(activer), &coquille);
  char* sansArguments[] = {argv[0], nullptr};
  const int code = g_application_run(G_APPLICATION(application), 1, sansArguments);
  g_object_unref(application);
  if (coquille.web != nullptr) g_object_unref(coquille.web);
  return code;
}

}  // namespace tandik
