// Reading semantic versions and ordering them by precedence.
#include "src/plataforma/actualizador/version.h"

#include <algorithm>
#include <charconv>

namespace zelto::plataforma::actualizacion {

namespace {

bool es_digito(char c) { return c >= '0' && c <= '9'; }

bool solo_digitos(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), es_digito);
}

bool es_identificador(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return es_digito(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// A numeric part: digits only, no leading zero, and it must fit.
bool leer_numero(std::string_view s, std::uint64_t& valor) {
  // "0" is accepted, "01" is not.
  if (!solo_digitos(s) || (s.size() > 1 && s[0] == '0')) return false;
  // from_chars reports result_out_of_range past 2^64 - 1, so "18446744073709551616" is refused.
  const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), valor);
  return error == std::errc() && fin == s.data() + s.size();
}

// Empty parts are kept: "a..b" gives "a", "", "b", and "" gives one empty part, so
// es_identificador refuses both "1.2.3-a..b" and "1.2.3-".
std::vector<std::string_view> partir(std::string_view s, char separador) {
  std::vector<std::string_view> partes;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t fin = s.find(separador, inicio);
    partes.push_back(
        s.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio));
    if (fin == std::string_view::npos) return partes;
    inicio = fin + 1;
  }
}

// Pre-release identifiers: numeric ones compare as numbers and rank below
// alphanumeric ones, which compare as ASCII text.
int comparar_identificador(const std::string& a, const std::string& b) {
  const bool na = solo_digitos(a), nb = solo_digitos(b);
  if (na && nb) {
    // Without leading zeros, a longer numeric identifier is the larger one: "2" against "11" is -1
    // from the lengths alone.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;  // no leading zeros
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  if (na != nb) return na ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

Resultado<Version> leer_version(std::string_view texto) {
  const Fallo invalida = fallo("versión no válida: \"" + std::string(texto) + "\"");
  std::string_view resto = texto;
  // Only one lowercase "v" is dropped, so "vv1.2.3" and "V1.2.3" fail as numbers.
  if (!resto.empty() && resto[0] == 'v') resto.remove_prefix(1);

  // Build metadata is split off first, so a "-" inside it ("1.0.0+x-y") is never taken for a
  // pre-release; it is checked, then dropped.
  if (const std::size_t mas = resto.find('+'); mas != std::string_view::npos) {
    for (std::string_view parte : partir(resto.substr(mas + 1), '.'))
      if (!es_identificador(parte)) return invalida;
    resto = resto.substr(0, mas);
  }
  Version v;
  // The first "-" starts the pre-release; later ones belong to its identifiers, so "1.0.0-a-b"
  // gives the single identifier "a-b".
  if (const std::size_t guion = resto.find('-'); guion != std::string_view::npos) {
    for (std::string_view parte : partir(resto.substr(guion + 1), '.')) {
      std::uint64_t ignorado = 0;
      // Numeric identifiers go through leer_numero only for its leading-zero and range rules; the
      // value itself is discarded.
      if (!es_identificador(parte) || (solo_digitos(parte) && !leer_numero(parte, ignorado)))
        return invalida;
      v.previa.emplace_back(parte);
    }
    resto = resto.substr(0, guion);
  }
  // "-1.2.3" leaves an empty core here (its "1.2.3" was read as the pre-release), a single empty
  // part, and is refused.
  const std::vector<std::string_view> numeros = partir(resto, '.');
  if (numeros.size() != 3 || !leer_numero(numeros[0], v.mayor) ||
      !leer_numero(numeros[1], v.menor) || !leer_numero(numeros[2], v.parche))
    return invalida;
  return v;
}

int comparar(const Version& a, const Version& b) {
  // Major, minor and patch decide first, as numbers; the pre-release counts only when all three
  // are equal.
  for (const auto& [x, y] : {std::pair{a.mayor, b.mayor}, {a.menor, b.menor}, {a.parche, b.parche}})
    if (x != y) return x < y ? -1 : 1;
  // A release ranks above any of its pre-releases.
  if (a.previa.empty() || b.previa.empty()) {
    if (a.previa.empty() == b.previa.empty()) return 0;
    return a.previa.empty() ? 1 : -1;
  }
  const std::size_t comunes = std::min(a.previa.size(), b.previa.size());
  for (std::size_t i = 0; i < comunes; ++i)
    if (const int c = comparar_identificador(a.previa[i], b.previa[i]); c != 0) return c;
  if (a.previa.size() == b.previa.size()) return 0;
  // When every shared identifier is equal, the longer list ranks higher: "alpha" below "alpha.1".
  return a.previa.size() < b.previa.size() ? -1 : 1;
}

}  // namespace zelto::plataforma::actualizacion
