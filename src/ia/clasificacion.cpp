// Outcome classification over PCRE2 in UTF mode.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "src/ia/clasificacion.h"

#include <locale.h>
#include <pcre2.h>
#include <wctype.h>

#include "src/comun/utf8.h"

namespace zelto::ia {

namespace {

// Lower-cases text by its full Unicode mapping and searches it with PCRE2 patterns in UTF mode, to
// turn an agent run into a status word. clasificar_fallo reads the run's flags and exit first;
// only a failed run is searched, by joining the answer and both streams, lower-casing the whole
// and trying the kFamilias patterns in order. Case mapping goes through a C.UTF-8 locale opened
// once, with a Latin-1 fallback when it cannot be opened.
struct Familia {
  std::string_view estado;
  std::string_view patron;
};

// Tried in this order; the first that matches names the outcome.
constexpr Familia kFamilias[] = {
    {"vencido",
     "session (has )?expired|token (has )?expired|credentials? (have )?expired|expired "
     "(session|token|credential)|sesi[oó]n (ha )?(expirad|vencid)|token (expirad|vencid)"},
    {"sin_plan",
     "usage limit|quota exceeded|l[ií]mite de uso|upgrade your plan|not available on your "
     "plan|subscription|credit balance"},
    {"ocupado",
     "rate ?limit|too many requests|429|overloaded|server is busy|try again later|already "
     "(running|in progress)|resource busy"},
    {"sin_sesion",
     "not logged in|logged out|please run /login|log ?in|sign in|not authenticated|"
     "unauthenticated|unauthorized|no api key|missing (api )?key|invalid (api )?(key|credential)|"
     "no autenticad|sin sesi[oó]n"},
};

// Encodes one code point as UTF-8 in 1 to 4 bytes by its range; ó, U+00F3, gives 0xC3 (0xC0 | 3)
// then 0xB3 (0x80 | 0x33).
void poner_utf8(std::string& salida, char32_t c) {
  if (c < 0x80) {
    salida += static_cast<char>(c);
  } else if (c < 0x800) {
    salida += static_cast<char>(0xC0 | (c >> 6));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    salida += static_cast<char>(0xE0 | (c >> 12));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    salida += static_cast<char>(0xF0 | (c >> 18));
    salida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// glibc's C.UTF-8 carries the whole Unicode case table, independent of whatever
// locale the program (or the window toolkit) has set.
locale_t locale_unicode() {
  // Opened once on first use and shared; null when the system lacks C.UTF-8, which sends minuscula
  // to its fallback.
  static const locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return l;
}

char32_t minuscula(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
  if (locale_t l = locale_unicode())
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), l));
  // Without that table, at least the Latin-1 letters of Spanish.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}

}  // namespace

std::string minusculas(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size());
  for (std::size_t pos = 0; pos < texto.size();) {
    const char32_t c = utf8::siguiente(texto, pos);
    // The one unconditional mapping to more than one character.
    if (c == 0x130) {
      salida += "i\xCC\x87";
      continue;
    }
    poner_utf8(salida, minuscula(c));
  }
  return salida;
}

// Compiled on every call and freed before returning; a failed compile, a failed match-data
// allocation and no match all give false.
bool coincide_patron(std::string_view texto, std::string_view patron) {
  int error = 0;
  PCRE2_SIZE desplazamiento = 0;
  pcre2_code* codigo = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(patron.data()), patron.size(),
                                     PCRE2_UTF, &error, &desplazamiento, nullptr);
  if (!codigo) return false;
  pcre2_match_data* datos = pcre2_match_data_create_from_pattern(codigo, nullptr);
  const int r = datos ? pcre2_match(codigo, reinterpret_cast<PCRE2_SPTR>(texto.data()),
                                    texto.size(), 0, 0, datos, nullptr)
                      : -1;
  pcre2_match_data_free(datos);
  pcre2_code_free(codigo);
  return r >= 0;
}

std::string_view clasificar_fallo(const SalidaAgente& corrida, std::string_view respuesta) {
  if (corrida.agotado) return "sin_respuesta";
  if (corrida.cancelado) return "cancelado";
  if (corrida.error_proceso) return "inservible";
  // A clean exit with a non-blank answer counts as available without reading the streams, even
  // when they hold failure words.
  if (corrida.codigo_salida == 0 && !utf8::recortado(respuesta).empty()) return "disponible";
  std::string texto(respuesta);
  // Newlines rather than spaces between the parts: answer "session" and output "expired" never
  // form "session expired".
  texto.append("\n").append(corrida.salida).append("\n").append(corrida.errores);
  texto = minusculas(texto);
  // The first family in order wins: errors with both 429 and "not logged in" give ocupado, not
  // sin_sesion.
  for (const Familia& f : kFamilias)
    if (coincide_patron(texto, f.patron)) return f.estado;
  return "inservible";
}

}  // namespace zelto::ia
