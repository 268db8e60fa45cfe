// Text helpers shared by every native component: UTF-8 checks and error texts.
#pragma once

#include <string>
#include <string_view>

namespace zelto {

// Whether the bytes are well-formed UTF-8.
bool es_utf8(std::string_view bytes);
// The bytes with each ill-formed UTF-8 sequence (each maximal bad subpart) replaced
// by one U+FFFD, so everything else of the text is kept.
std::string utf8_reparado(std::string_view bytes);
// What a disk refused, answered as a code of its own that the page words for the person:
// no room on it (or in the person's share of it), a file system that turned read-only
// (a disk error with errors=remount-ro, a stick's write lock), or a read or write the disk
// itself failed. The system's and the engine's own words for them never reach the page.
inline constexpr char kDiscoLleno[] = "disco_lleno";
inline constexpr char kDiscoSoloLectura[] = "disco_solo_lectura";
inline constexpr char kDiscoConFallas[] = "disco_con_fallas";

// The code of a disk's refusal for an error number, or null for any other error.
const char* codigo_de_disco(int numero);
// Whether `texto` is one of the codes above.
bool es_codigo_de_disco(std::string_view texto);

// The operating system's full description of an error number, as every command that
// passes one on shows it: "No such file or directory (os error 2)"; a disk's refusal
// (ENOSPC, EDQUOT, EROFS, EIO, EUCLEAN) is its code instead.
std::string texto_error_sistema(int numero);

}  // namespace zelto
