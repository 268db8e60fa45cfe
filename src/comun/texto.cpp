// UTF-8 checks and operating-system error texts.
#include "src/comun/texto.h"
#include "src/comun/utf8.h"

#include <cerrno>
#include <cstring>

namespace zelto {

bool es_utf8(std::string_view texto) {
  bool valido = true;
  // The loop ends at the first ill-formed sequence, so the scan stops there; an empty text is
  // never read and counts as valid.
  for (std::size_t pos = 0; pos < texto.size() && valido;) utf8::siguiente(texto, pos, &valido);
  return valido;
}

std::string utf8_reparado(std::string_view texto) {
  std::string salida;
  salida.reserve(texto.size());
  for (std::size_t pos = 0; pos < texto.size();) {
    std::size_t inicio = pos;
    bool valido = false;
    // Each step moves pos past one scalar value or one maximal bad subpart, so "\xC0\xAF" takes
    // two steps, because 0xC0 is never a lead byte.
    utf8::siguiente(texto, pos, &valido);
    // A good sequence is copied byte for byte; a bad subpart becomes the three bytes of U+FFFD.
    if (valido)
      salida.append(texto.substr(inicio, pos - inicio));
    else
      salida.append("\xEF\xBF\xBD");
  }
  return salida;
}

const char* codigo_de_disco(int numero) {
  switch (numero) {
    case ENOSPC:
    case EDQUOT:
      return kDiscoLleno;
    case EROFS:
      return kDiscoSoloLectura;
    case EIO:
    case EUCLEAN:  // ext4's word for a file system it found damaged
      return kDiscoConFallas;
    default:
      return nullptr;
  }
}

bool es_codigo_de_disco(std::string_view texto) {
  return texto == kDiscoLleno || texto == kDiscoSoloLectura || texto == kDiscoConFallas;
}

std::string texto_error_sistema(int numero) {
  // A disk's refusal answers only its code, with no "(os error N)" part, so es_codigo_de_disco can
  // match the whole text.
  if (const char* codigo = codigo_de_disco(numero)) return codigo;
  char memoria[256];
  // GNU strerror_r returns the text, possibly not in the buffer.
  const char* t = strerror_r(numero, memoria, sizeof memoria);
  // The text is built from t, not from memoria, because the GNU form may return a static string
  // and leave the buffer untouched.
  return std::string(t) + " (os error " + std::to_string(numero) + ")";
}

}  // namespace zelto
