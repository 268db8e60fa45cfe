// Semantic versions as update manifests and the program write them, and which of two
// is newer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/comun/resultado.h"

namespace zelto::plataforma::actualizacion {

struct Version {
  std::uint64_t mayor = 0, menor = 0, parche = 0;
  // The dot-separated pre-release identifiers ("beta", "2" for "-beta.2"); build
  // metadata is dropped, since it never changes which version is newer.
  std::vector<std::string> previa;
};

// "1.2.3", "1.2.3-rc.1", "1.2.3+build.5", with an optional leading "v". Numbers without
// leading zeros; anything else, including surrounding blanks, is an error.
Resultado<Version> leer_version(std::string_view texto);

// Precedence: negative when a is older than b, zero when equal, positive when newer.
int comparar(const Version& a, const Version& b);

}  // namespace zelto::plataforma::actualizacion
