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
// The answer of a write that found no room on the disk (or in the person's share of it):
// a code of its own, which the page words for the person, since nothing was kept.
inline constexpr char kDiscoLleno[] = "disco_lleno";

// The operating system's full description of an error number, as every command that
// passes one on shows it: "No such file or directory (os error 2)"; a full disk (ENOSPC,
// EDQUOT) is kDiscoLleno instead.
std::string texto_error_sistema(int numero);

}  // namespace zelto
