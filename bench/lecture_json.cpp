// Référence des mesures de « maj_snapshot_wifi » : durée d'une lecture RapidJSON seule du même
// texte (nombres gardés en texte, comme l'hôte), et de la lecture complète de l'instantané par
// l'hôte (fiches découpées en textes).
// Usage : mesure_lecture_json FICHIER ; affiche deux médianes de 5 lectures, en ms.
#include <rapidjson/document.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "wifi/instantane/lecture_instantane.h"

namespace {

template <typename Action>
double medianeMs(Action action) {
  std::vector<double> durees;
  for (int i = 0; i < 5; ++i) {
    const auto debut = std::chrono::steady_clock::now();
    action();
    durees.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
            .count());
  }
  std::sort(durees.begin(), durees.end());
  return durees[2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage : " << argv[0] << " FICHIER\n";
    return 2;
  }
  std::stringstream lu;
  lu << std::ifstream(argv[1], std::ios::binary).rdbuf();
  const std::string texte = lu.str();
  const double rapidjson = medianeMs([&] {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseNumbersAsStringsFlag>(texte.data(), texte.size());
    if (document.HasParseError()) std::abort();
  });
  const double hote = medianeMs([&] { (void)tandik::lireInstantane(texte); });
  std::cout << rapidjson << " " << hote << "\n";
  return 0;
}
