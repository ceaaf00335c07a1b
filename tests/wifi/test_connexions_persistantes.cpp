#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "wifi/serveur/serveur_wifi.h"

namespace {

using namespace std::chrono_literals;

// Réponse lue sur une connexion gardée : délimitée par sa longueur, pas par la fermeture.
struct Reponse {
  int statut = 0;
  std::string connexion;
  std::string corps;
};

// Client d'essai sur la boucle locale. Ses lectures cèdent au bout de 10 s : un serveur qui ne
// répond plus fait échouer le test au lieu de le bloquer.
class Client {
 public:
  explicit Client(std::uint16_t port) : prise_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(port);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval delai{10, 0};
    ::setsockopt(prise_, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
    connectee_ =
        ::connect(prise_, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
  }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  ~Client() { ::close(prise_); }

  bool connectee() const { return connectee_; }

  void envoyer(const std::string& texte) const {
    ASSERT_EQ(::send(prise_, texte.data(), texte.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(texte.size()));
  }

  // Une réponse entière, ou rien si la connexion se ferme avant.
  std::optional<Reponse> lire() {
    std::size_t fin = 0;
    while ((fin = recus_.find("\r\n\r\n")) == std::string::npos)
      if (!recevoir()) return std::nullopt;
    const std::string enTetes = recus_.substr(0, fin + 2);
    Reponse reponse;
    reponse.statut = std::stoi(enTetes.substr(9, 3));
    reponse.connexion = valeur(enTetes, "Connection");
    const std::size_t longueur = std::stoul("0" + valeur(enTetes, "Content-Length"));
    recus_.erase(0, fin + 4);
    while (recus_.size() < longueur)
      if (!recevoir()) return std::nullopt;
    reponse.corps = recus_.substr(0, longueur);
    recus_.erase(0, longueur);
    return reponse;
  }

  // Vrai quand le serveur a fermé sans rien envoyer de plus (une fermeture avec des octets non
  // lus de son côté arrive en RST).
  bool fermeeParLeServeur() {
    char octet = 0;
    const ssize_t lus = ::recv(prise_, &octet, 1, 0);
    return recus_.empty() && (lus == 0 || (lus < 0 && errno == ECONNRESET));
  }

 private:
  static std::string valeur(const std::string& enTetes, const std::string& nom) {
    const std::size_t debut = enTetes.find("\r\n" + nom + ": ");
    if (debut == std::string::npos) return {};
    const std::size_t depart = debut + nom.size() + 4;
    return enTetes.substr(depart, enTetes.find("\r\n", depart) - depart);
  }

  bool recevoir() {
    char morceau[4096];
    const ssize_t lus = ::recv(prise_, morceau, sizeof morceau, 0);
    if (lus <= 0) return false;
    recus_.append(morceau, static_cast<std::size_t>(lus));
    return true;
  }

  int prise_;
  bool connectee_ = false;
  std::string recus_;
};

std::string get(const std::string& chemin, const std::string& enTetes = {},
                const std::string& version = "HTTP/1.1") {
  return "GET " + chemin + " " + version + "\r\nHost: 127.0.0.1\r\n" + enTetes + "\r\n";
}

// Serveur sur la boucle locale, avec un plafond de 3 requêtes par connexion et 200 ms
// d'inactivité au plus.
class ConnexionsPersistantes : public ::testing::Test {
 protected:
  void SetUp() override {
    tandik::ConfigurationWifi configuration("127.0.0.1");
    configuration.requetesParConnexion = 3;
    configuration.delaiInactivite = 200ms;
    runtime_ = std::make_shared<tandik::WifiRuntime>(configuration);
    ASSERT_FALSE(tandik::lancerServeurWifi(runtime_, 65400));
    std::lock_guard verrou(runtime_->verrou);
    port_ = runtime_->etat.port;
  }

  void TearDown() override {
    runtime_->actif.store(false);
    runtime_->attendreFinBoucle();
    runtime_->attendreConnexionsFinies(10s);
  }

  std::shared_ptr<tandik::WifiRuntime> runtime_;
  std::uint16_t port_ = 0;
};

TEST_F(ConnexionsPersistantes, DeuxRequetesSurUneMemeConnexion) {
  Client client(port_);
  ASSERT_TRUE(client.connectee());
  for (int i = 0; i < 2; ++i) {
    client.envoyer(get("/api/wifi/info"));
    const auto reponse = client.lire();
    ASSERT_TRUE(reponse) << i;
    EXPECT_EQ(reponse->statut, 200);
    EXPECT_EQ(reponse->connexion, "keep-alive");
    EXPECT_NE(reponse->corps.find("\"revision\""), std::string::npos);
  }
}

// La boucle d'acceptation sert elle-même l'état des appareils : les refus de la route tiennent
// (adresse de serveur inattendue), et une requête arrivée en morceaux est reprise par un fil
// avec ce qui était déjà lu.
TEST_F(ConnexionsPersistantes, RefusEtRequeteEnMorceauxSurUneConnexionGardee) {
  Client client(port_);
  client.envoyer("GET /api/wifi/info HTTP/1.1\r\nHost: piege.example\r\n\r\n");
  const auto refus = client.lire();
  ASSERT_TRUE(refus);
  EXPECT_EQ(refus->statut, 403);
  const std::string requete = get("/api/wifi/info");
  client.envoyer(requete.substr(0, 9));
  client.envoyer(requete.substr(9));
  const auto reponse = client.lire();
  ASSERT_TRUE(reponse);
  EXPECT_EQ(reponse->statut, 200);
  EXPECT_NE(reponse->corps.find("\"revision\""), std::string::npos);
}

// Deux requêtes envoyées d'un seul coup, sans attendre : deux réponses, dans l'ordre.
TEST_F(ConnexionsPersistantes, RequetesEnchaineesServiesDansLOrdre) {
  Client client(port_);
  client.envoyer(get("/introuvable.txt") + get("/api/wifi/info"));
  const auto premiere = client.lire();
  const auto seconde = client.lire();
  ASSERT_TRUE(premiere && seconde);
  EXPECT_EQ(premiere->statut, 404);
  EXPECT_EQ(seconde->statut, 200);
}

TEST_F(ConnexionsPersistantes, FermeeApresLePlafondDeRequetes) {
  Client client(port_);
  std::vector<std::string> connexions;
  for (int i = 0; i < 3; ++i) {
    client.envoyer(get("/api/wifi/info"));
    const auto reponse = client.lire();
    ASSERT_TRUE(reponse) << i;
    connexions.push_back(reponse->connexion);
  }
  EXPECT_EQ(connexions, (std::vector<std::string>{"keep-alive", "keep-alive", "close"}));
  EXPECT_TRUE(client.fermeeParLeServeur());
}

// Aucune attente fixe : la lecture bloque jusqu'à la fermeture par le serveur, bornée à 10 s
// alors que le délai d'inactivité est de 200 ms.
TEST_F(ConnexionsPersistantes, FermeeApresLeDelaiDInactivite) {
  Client client(port_);
  client.envoyer(get("/api/wifi/info"));
  const auto reponse = client.lire();
  ASSERT_TRUE(reponse);
  EXPECT_EQ(reponse->connexion, "keep-alive");
  EXPECT_TRUE(client.fermeeParLeServeur());
}

// Le corps d'une requête qui n'en attend pas est lu et jeté : ce qu'il contient n'est jamais pris
// pour une requête.
TEST_F(ConnexionsPersistantes, CorpsNonLuConsommeAvantLaRequeteSuivante) {
  Client client(port_);
  const std::string cache = get("/introuvable.txt");
  client.envoyer("GET /api/wifi/info HTTP/1.1\r\nContent-Length: " + std::to_string(cache.size()) +
                 "\r\n\r\n" + cache + get("/api/wifi/info"));
  for (int i = 0; i < 2; ++i) {
    const auto reponse = client.lire();
    ASSERT_TRUE(reponse) << i;
    EXPECT_EQ(reponse->statut, 200) << i;
  }
}

// Après ces réponses, la connexion est fermée : le client la refuse, ne parle pas HTTP/1.1, ou son
// corps n'a pas été lu (refusé sur ses en-têtes, ou découpé par Transfer-Encoding) et ses octets
// ne doivent pas être pris pour une requête.
TEST_F(ConnexionsPersistantes, FermetureDemandeeOuCorpsNonConsomme) {
  const std::string cache = get("/introuvable.txt");
  const struct {
    const char* nom;
    std::string requete;
    int statut;
    bool gardee;
  } cas[] = {
      {"Connection: close", get("/api/wifi/info", "Connection: close\r\n"), 200, false},
      {"options dont close", get("/api/wifi/info", "Connection: Upgrade, CLOSE\r\n"), 200, false},
      {"HTTP/1.0", get("/api/wifi/info", "", "HTTP/1.0"), 200, false},
      {"HTTP/1.0 keep-alive", get("/api/wifi/info", "Connection: Keep-Alive\r\n", "HTTP/1.0"), 200,
       true},
      {"sans version", "GET /api/wifi/info\r\n\r\n", 200, false},
      {"corps refusé avant lecture",
       "POST /api/wifi/login HTTP/1.1\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(cache.size()) + "\r\n\r\n" + cache,
       415, false},
      {"Transfer-Encoding",
       "POST /api/wifi/logout HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + cache, 200, false},
  };
  for (const auto& essai : cas) {
    Client client(port_);
    client.envoyer(essai.requete);
    const auto reponse = client.lire();
    ASSERT_TRUE(reponse) << essai.nom;
    EXPECT_EQ(reponse->statut, essai.statut) << essai.nom;
    EXPECT_EQ(reponse->connexion, essai.gardee ? "keep-alive" : "close") << essai.nom;
    if (essai.gardee) {
      client.envoyer(get("/api/wifi/info"));
      ASSERT_TRUE(client.lire()) << essai.nom;
    } else {
      EXPECT_TRUE(client.fermeeParLeServeur()) << essai.nom;
    }
  }
}

}  // namespace
