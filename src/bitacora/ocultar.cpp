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

// The three patterns, compiled once; a compiled pattern may be matched from any thread.
struct Patron {
  pcre2_code* codigo;
  std::string_view reemplazo;
};

pcre2_code* compilar(std::string_view patron) {
  int error = 0;
  PCRE2_SIZE posicion = 0;
  return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patron.data()), patron.size(),
                       PCRE2_UTF | PCRE2_UCP, &error, &posicion, nullptr);
}

const std::array<Patron, 3>& patrones() {
  // With UCP, \d is any Unicode decimal digit and \s any Unicode white space; the
  // explicit ranges of the e-mail pattern stay ASCII.
  static const std::array<Patron, 3> lista{{
      {compilar(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})"), "[correo]"},
      {compilar(R"(\d[\d\s-]{6,}\d)"), "[número]"},
      {compilar(R"((/Users/|/home/|C:\\Users\\)[^/\\\s]+)"), "${1}[persona]"},
  }};
  return lista;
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
    std::string salida = utf8_reparado(texto);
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
