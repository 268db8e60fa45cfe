// Masking of personal data before any text reaches the log or leaves in a report.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "src/bitacora/bitacora.h"
#include "src/comun/texto.h"

namespace zelto {

namespace {

constexpr std::size_t kMaximoCaracteres = 2000;

// The patterns, compiled once; a compiled pattern may be matched from any thread.
struct Patron {
  pcre2_code* codigo;
  std::string_view reemplazo;
};

pcre2_code* compilar(std::string_view patron) {
  int error = 0;
  PCRE2_SIZE posicion = 0;
  pcre2_code* codigo = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patron.data()), patron.size(),
                                     PCRE2_UTF | PCRE2_UCP, &error, &posicion, nullptr);
  // Machine code where the library has it, several times faster over a long text; without
  // it the same pattern is interpreted.
  if (codigo != nullptr) (void)pcre2_jit_compile(codigo, PCRE2_JIT_COMPLETE);
  return codigo;
}

// The long numbers and the home folders; the e-mail addresses go first, by hand (below).
// With UCP, \d is any Unicode decimal digit and \s any Unicode white space.
const std::array<Patron, 2>& patrones() {
  static const std::array<Patron, 2> lista{{
      {compilar(R"(\d[\d\s-]{6,}\d)"), "[número]"},
      {compilar(R"((/Users/|/home/|C:\\Users\\)[^/\\\s]+)"), "${1}[persona]"},
  }};
  return lista;
}

bool letra(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool letra_o_digito(unsigned char c) { return letra(c) || (c >= '0' && c <= '9'); }
bool de_usuario(unsigned char c) {
  return letra_o_digito(c) || c == '.' || c == '_' || c == '%' || c == '+' || c == '-';
}
bool de_dominio(unsigned char c) { return letra_o_digito(c) || c == '.' || c == '-'; }

// Every address "[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}" replaced by "[correo]", with
// a regular expression's matches: leftmost first, each part as long as it can be, none
// overlapping. Worked out around each "@" instead of tried from every position: neither
// part holds an "@", so the user part is the run before it and the domain the run after
// it, and each stretch between two "@" is walked at most twice, whatever the text's length
// (a backtracking engine walked "a.a.a.…x@" once per starting position). The characters
// are ASCII, so the bytes of other characters never belong to an address.
std::string sin_correos(std::string_view texto) {
  std::string salida;
  std::size_t copiado = 0;  // what is before it is in `salida`; no match starts before it
  for (std::size_t arroba = texto.find('@'); arroba != std::string_view::npos;
       arroba = texto.find('@', arroba + 1)) {
    std::size_t inicio = arroba;
    while (inicio > copiado && de_usuario(static_cast<unsigned char>(texto[inicio - 1]))) --inicio;
    if (inicio == arroba) continue;
    std::size_t fin_dominio = arroba + 1;
    while (fin_dominio < texto.size() && de_dominio(static_cast<unsigned char>(texto[fin_dominio])))
      ++fin_dominio;
    // The last dot of the domain with at least one character before it and two letters
    // after it; the letters after it run on as far as they go.
    std::size_t fin = 0;
    for (std::size_t punto = fin_dominio; punto-- > arroba + 2;) {
      if (texto[punto] == '.' && punto + 2 < texto.size() &&
          letra(static_cast<unsigned char>(texto[punto + 1])) &&
          letra(static_cast<unsigned char>(texto[punto + 2]))) {
        fin = punto + 3;
        while (fin < texto.size() && letra(static_cast<unsigned char>(texto[fin]))) ++fin;
        break;
      }
    }
    if (fin == 0) continue;
    if (salida.empty()) salida.reserve(texto.size());
    salida.append(texto.substr(copiado, inicio - copiado)).append("[correo]");
    copiado = fin;
  }
  if (copiado == 0) return std::string(texto);
  salida.append(texto.substr(copiado));
  return salida;
}

// Every non-overlapping match, left to right, replaced; false when the engine fails.
bool reemplazar(const Patron& p, std::string& texto) {
  if (p.codigo == nullptr) return false;
  std::string salida(texto.size() + 64, '\0');
  for (int intento = 0; intento < 2; ++intento) {
    PCRE2_SIZE largo = salida.size();
    const int rc =
        pcre2_substitute(p.codigo, reinterpret_cast<PCRE2_SPTR>(texto.data()), texto.size(), 0,
                         PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr,
                         nullptr, reinterpret_cast<PCRE2_SPTR>(p.reemplazo.data()),
                         p.reemplazo.size(), reinterpret_cast<PCRE2_UCHAR*>(salida.data()), &largo);
    if (rc >= 0) {
      salida.resize(largo);
      texto = std::move(salida);
      return true;
    }
    // Too small: `largo` now holds the size needed (with its terminator).
    if (rc != PCRE2_ERROR_NOMEMORY) return false;
    salida.assign(largo, '\0');
  }
  return false;
}

// The first `maximo` characters (Unicode scalar values) of well-formed UTF-8.
void cortar(std::string& texto, std::size_t maximo) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) == 0x80) continue;
    if (++caracteres > maximo) {
      texto.resize(i);
      return;
    }
  }
}

}  // namespace

std::string ocultar_datos(std::string_view texto) {
  try {
    std::string salida = sin_correos(utf8_reparado(texto));
    for (const Patron& p : patrones()) {
      // A text that could not be masked is dropped rather than let out unmasked.
      if (!reemplazar(p, salida)) return {};
    }
    cortar(salida, kMaximoCaracteres);
    return salida;
  } catch (...) {
    return {};
  }
}

}  // namespace zelto
