/*
 * PBKDF2-HMAC-SHA-256 pour les pages qui n'ont pas l'interface cryptographique de la
 * plateforme (page servie en HTTP sur le réseau local). Compilé en WebAssembly, sans
 * bibliothèque standard : le script appelle pbkdf2_debut, puis pbkdf2_tours par tranches
 * pour rendre la main à l'écran, puis lit les 32 octets à l'adresse rendue par pbkdf2_fin.
 * Un seul bloc de sortie (32 octets) : c'est la longueur de toutes les empreintes.
 */
#include <stdint.h>

#define EXPORT(nom) __attribute__((export_name(nom)))

typedef uint32_t u32;
typedef uint8_t u8;
typedef __SIZE_TYPE__ size_t;

/* Sans bibliothèque standard, le compilateur appelle tout de même ces deux fonctions. */
void* memcpy(void* destination, const void* source, size_t n) {
  u8* d = destination;
  const u8* s = source;
  while (n--) *d++ = *s++;
  return destination;
}

void* memset(void* destination, int valeur, size_t n) {
  u8* d = destination;
  while (n--) *d++ = (u8)valeur;
  return destination;
}

static const u32 K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

static const u32 H0[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

#define ROTR(x, n) (((x) >> (n)) | ((x) << (32 - (n))))

/*
 * Une compression sur un bloc de seize mots déjà en ordre gros-boutiste. Tours déroulés,
 * variables renommées d'un tour à l'autre plutôt que décalées : deux fois moins
 * d'instructions une fois en WebAssembly.
 */
#define S0(x) (ROTR(x, 2) ^ ROTR(x, 13) ^ ROTR(x, 22))
#define S1(x) (ROTR(x, 6) ^ ROTR(x, 11) ^ ROTR(x, 25))
#define s0(x) (ROTR(x, 7) ^ ROTR(x, 18) ^ ((x) >> 3))
#define s1(x) (ROTR(x, 17) ^ ROTR(x, 19) ^ ((x) >> 10))
#define CH(x, y, z) (((x) & (y)) ^ (~(x) & (z)))
#define MAJ(x, y, z) (((x) & (y)) ^ ((x) & (z)) ^ ((y) & (z)))
#define TOUR(a, b, c, d, e, f, g, h, t)                  \
  do {                                                   \
    u32 t1 = h + S1(e) + CH(e, f, g) + K[t] + w[(t)&15]; \
    d += t1;                                             \
    h = t1 + S0(a) + MAJ(a, b, c);                       \
  } while (0)
#define HUIT_TOURS(t)                    \
  TOUR(a, b, c, d, e, f, g, h, (t));     \
  TOUR(h, a, b, c, d, e, f, g, (t) + 1); \
  TOUR(g, h, a, b, c, d, e, f, (t) + 2); \
  TOUR(f, g, h, a, b, c, d, e, (t) + 3); \
  TOUR(e, f, g, h, a, b, c, d, (t) + 4); \
  TOUR(d, e, f, g, h, a, b, c, (t) + 5); \
  TOUR(c, d, e, f, g, h, a, b, (t) + 6); \
  TOUR(b, c, d, e, f, g, h, a, (t) + 7)
#define ETENDRE(t) (w[(t)&15] += s1(w[((t)-2) & 15]) + w[((t)-7) & 15] + s0(w[((t)-15) & 15]))
#define ETENDRE_HUIT(t) \
  ETENDRE(t);           \
  ETENDRE((t) + 1);     \
  ETENDRE((t) + 2);     \
  ETENDRE((t) + 3);     \
  ETENDRE((t) + 4);     \
  ETENDRE((t) + 5);     \
  ETENDRE((t) + 6);     \
  ETENDRE((t) + 7)

/* Toujours en ligne : dans la boucle des tours, le remplissage constant du bloc se replie. */
static inline __attribute__((always_inline)) void compresser(u32 etat[8], const u32 bloc[16]) {
  u32 w[16];
  for (int t = 0; t < 16; t++) w[t] = bloc[t];
  u32 a = etat[0], b = etat[1], c = etat[2], d = etat[3];
  u32 e = etat[4], f = etat[5], g = etat[6], h = etat[7];
  HUIT_TOURS(0);
  HUIT_TOURS(8);
  for (int t = 16; t < 64; t += 16) {
    ETENDRE_HUIT(t);
    HUIT_TOURS(t);
    ETENDRE_HUIT(t + 8);
    HUIT_TOURS(t + 8);
  }
  etat[0] += a;
  etat[1] += b;
  etat[2] += c;
  etat[3] += d;
  etat[4] += e;
  etat[5] += f;
  etat[6] += g;
  etat[7] += h;
}

/* SHA-256 en flux, pour la clé et le sel de longueur quelconque. */
typedef struct {
  u32 etat[8];
  u8 bloc[64];
  u32 rempli;
  uint64_t total;
} Sha256;

static void sha_debut(Sha256* s, const u32 depart[8]) {
  for (int i = 0; i < 8; i++) s->etat[i] = depart[i];
  s->rempli = 0;
  s->total = 0;
}

static __attribute__((noinline)) void compresser_octets(u32 etat[8], const u8 octets[64]) {
  u32 mots[16];
  for (int i = 0; i < 16; i++)
    mots[i] = (u32)octets[4 * i] << 24 | (u32)octets[4 * i + 1] << 16 |
              (u32)octets[4 * i + 2] << 8 | octets[4 * i + 3];
  compresser(etat, mots);
}

static void sha_ajouter(Sha256* s, const u8* donnees, u32 longueur) {
  s->total += longueur;
  for (u32 i = 0; i < longueur; i++) {
    s->bloc[s->rempli++] = donnees[i];
    if (s->rempli == 64) {
      compresser_octets(s->etat, s->bloc);
      s->rempli = 0;
    }
  }
}

static void sha_fin(Sha256* s, u32 resultat[8]) {
  uint64_t bits = s->total * 8;
  u8 un = 0x80, zero = 0;
  sha_ajouter(s, &un, 1);
  while (s->rempli != 56) sha_ajouter(s, &zero, 1);
  u8 longueur[8];
  for (int i = 0; i < 8; i++) longueur[i] = (u8)(bits >> (56 - 8 * i));
  sha_ajouter(s, longueur, 8);
  for (int i = 0; i < 8; i++) resultat[i] = s->etat[i];
}

/*
 * État du calcul : les états SHA-256 après les blocs ipad et opad de la clé (calculés une
 * fois), le dernier U et le cumul T. Chaque tour coûte alors deux compressions.
 */
static u32 etat_interne[8], etat_externe[8];
static u32 u[8], cumul[8];
static u8 sortie[32];

/*
 * Dernier bloc d'un message de 32 octets qui suit un bloc de clé : remplissage et longueur
 * fixes (96 octets en tout), une seule compression depuis l'état donné.
 */
static inline __attribute__((always_inline)) void condenser_32(const u32 depart[8],
                                                               const u32 message[8],
                                                               u32 resultat[8]) {
  u32 bloc[16];
  for (int i = 0; i < 8; i++) bloc[i] = message[i];
  bloc[8] = 0x80000000;
  for (int i = 9; i < 15; i++) bloc[i] = 0;
  bloc[15] = (64 + 32) * 8;
  for (int i = 0; i < 8; i++) resultat[i] = depart[i];
  compresser(resultat, bloc);
}

/* HMAC d'un message de 32 octets, remplacé par son résultat. */
static inline __attribute__((always_inline)) void hmac_32(u32 message[8], const u32 interne[8],
                                                          const u32 externe[8]) {
  u32 interieur[8];
  condenser_32(interne, message, interieur);
  condenser_32(externe, interieur, message);
}

static void en_octets(const u32 mots[8], u8 octets[32]) {
  for (int i = 0; i < 32; i++) octets[i] = (u8)(mots[i / 4] >> (24 - 8 * (i % 4)));
}

extern u8 __heap_base;

/* Début de la zone libre où le script dépose la clé puis le sel avant pbkdf2_debut. */
EXPORT("pbkdf2_zone") u32 pbkdf2_zone(void) { return (u32)(uintptr_t)&__heap_base; }

/* Prépare la clé HMAC et calcule U1 = HMAC(clé, sel || 1) ; T = U1. */
EXPORT("pbkdf2_debut")
void pbkdf2_debut(const u8* cle, u32 longueur_cle, const u8* sel, u32 longueur_sel) {
  u8 bloc_cle[64] = {0};
  if (longueur_cle > 64) {
    Sha256 s;
    u32 condense[8];
    sha_debut(&s, H0);
    sha_ajouter(&s, cle, longueur_cle);
    sha_fin(&s, condense);
    en_octets(condense, bloc_cle);
  } else {
    for (u32 i = 0; i < longueur_cle; i++) bloc_cle[i] = cle[i];
  }
  u8 pad[64];
  for (int i = 0; i < 64; i++) pad[i] = bloc_cle[i] ^ 0x36;
  for (int i = 0; i < 8; i++) etat_interne[i] = H0[i];
  compresser_octets(etat_interne, pad);
  for (int i = 0; i < 64; i++) pad[i] = bloc_cle[i] ^ 0x5c;
  for (int i = 0; i < 8; i++) etat_externe[i] = H0[i];
  compresser_octets(etat_externe, pad);

  /* Premier bloc : le sel suivi du numéro de bloc 1 sur quatre octets. */
  Sha256 s;
  sha_debut(&s, etat_interne);
  s.total = 64;
  sha_ajouter(&s, sel, longueur_sel);
  const u8 numero[4] = {0, 0, 0, 1};
  sha_ajouter(&s, numero, 4);
  u32 interieur[8];
  sha_fin(&s, interieur);
  condenser_32(etat_externe, interieur, u);
  for (int i = 0; i < 8; i++) cumul[i] = u[i];
}

/* Tours suivants : U(j) = HMAC(clé, U(j-1)) ; T ^= U(j). */
EXPORT("pbkdf2_tours") void pbkdf2_tours(u32 nombre) {
  /* Copies locales : le compilateur les garde en registres le temps de la boucle. */
  u32 interne[8], externe[8], courant[8], somme[8];
  for (int i = 0; i < 8; i++) {
    interne[i] = etat_interne[i];
    externe[i] = etat_externe[i];
    courant[i] = u[i];
    somme[i] = cumul[i];
  }
  for (u32 n = 0; n < nombre; n++) {
    hmac_32(courant, interne, externe);
    for (int i = 0; i < 8; i++) somme[i] ^= courant[i];
  }
  for (int i = 0; i < 8; i++) {
    u[i] = courant[i];
    cumul[i] = somme[i];
  }
}

/* T en octets gros-boutistes ; l'état intermédiaire est effacé. */
EXPORT("pbkdf2_fin") u32 pbkdf2_fin(void) {
  en_octets(cumul, sortie);
  for (int i = 0; i < 8; i++) etat_interne[i] = etat_externe[i] = u[i] = cumul[i] = 0;
  return (u32)(uintptr_t)sortie;
}
