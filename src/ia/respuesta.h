// An agent's answer made fit for the chat: bounded in size, with the terminal's
// control sequences and control characters taken out and any bad byte shown as U+FFFD.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "src/comun/resultado.h"

namespace zelto::ia {

// The most of an answer that is kept, as much as a run's captured output holds.
inline constexpr std::size_t kTopeRespuesta = std::size_t{4} << 20;

// The line that closes an answer which was longer than the app keeps.
inline constexpr char kRespuestaCortada[] =
    "(La respuesta se cortó porque era más larga de lo que la app guarda.)";

struct Leida {
  std::string bytes;
  bool cortada = false;  // the file held more than `tope` bytes
};

// At most `tope` bytes of a regular file, its size looked at before anything is read,
// so a huge (or endless) file never enters memory whole; the system's text on failure.
Resultado<Leida> leer_acotado(const std::filesystem::path& ruta, std::size_t tope);

// The text as UTF-8 (each bad sequence one U+FFFD) without terminal escape sequences
// (CSI, OSC, DCS and the like, also in their 8-bit forms) and without any control
// character other than line feed and tab; a carriage return goes too.
std::string limpiar_respuesta(std::string_view bytes);

// The bytes without a last character that a cut left incomplete.
std::string_view sin_caracter_partido(std::string_view bytes);

// The answer cleaned and trimmed; a cut one ends with the line kRespuestaCortada (its
// last character, when the cut fell inside one, is dropped rather than shown broken).
std::string respuesta_para_el_chat(std::string_view bytes, bool cortada);

}  // namespace zelto::ia
