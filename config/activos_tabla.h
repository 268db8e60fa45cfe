// The embedded interface files as the build stores them: brotli-compressed, by path.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelto::config::detalle {

struct ActivoComprimido {
  std::string_view ruta;  // exact key, leading slash included: "/index.html"
  std::string_view tipo;  // content type sent with it
  std::size_t largo_original;
  std::string_view comprimido;
};

extern const ActivoComprimido kActivos[];
extern const std::size_t kCantidadActivos;
// The default window icon, a 32 × 32 RGBA PNG.
extern const std::string_view kIconoVentana;

}  // namespace zelto::config::detalle
