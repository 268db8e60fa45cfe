// The built-in configuration's values and the asset lookup.
#include "config/configuracion.h"

#include <brotli/decode.h>

#include "config/activos_tabla.h"
#include "config/configuracion_build.h"

namespace zelto::config {

// Built once, on the first call, in a function-local static, so the reference stays valid for the
// rest of the program; the version comes from the build's ZELTO_VERSION.
const Paquete& paquete() {
  static const Paquete p{
      "Velmar Zelto",
      ZELTO_VERSION,
      "com.trelix.velmarZelto",
  };
  return p;
}

const VentanaPrincipal& ventana_principal() {
  // Fields in order: label "main", page "index.html", title, a 1240 × 820 starting size, and a 900
  // × 600 minimum.
  static const VentanaPrincipal v{"main", "index.html", "Velmar Zelto", 1240, 820, 900, 600};
  return v;
}

namespace {

// Adjacent literals join at compile time, so the two build-supplied origins are pasted into
// connect-src; that makes the policy a constant the static_asserts below can check.
constexpr std::string_view kPolitica =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob:; font-src 'self' data:; object-src 'none'; "
    "frame-src 'self' blob:; base-uri 'self'; form-action 'none'; "
    "connect-src 'self' " ZELTO_ORIGEN_CUENTAS " " ZELTO_ORIGEN_API;

// The page is built with the same two settings and calls exactly these origins; the
// build checks their form, and this keeps the policy from naming anything else.
static_assert(std::string_view(ZELTO_ORIGEN_CUENTAS).starts_with("https://") &&
                  std::string_view(ZELTO_ORIGEN_API).starts_with("https://"),
              "the two remote origins must be https");
// Checking the end, not just presence, means no other source can follow the two origins in
// connect-src.
static_assert(kPolitica.ends_with("; connect-src 'self' " ZELTO_ORIGEN_CUENTAS
                                  " " ZELTO_ORIGEN_API),
              "connect-src must end with exactly the two remote origins");

}  // namespace

// Copies the constant into a string once, so callers get a stable reference.
const std::string& politica_contenido() {
  static const std::string p(kPolitica);
  return p;
}

// The same two macros, in the same order as the policy's connect-src lists them.
const std::vector<std::string>& origenes_remotos() {
  static const std::vector<std::string> o{ZELTO_ORIGEN_CUENTAS, ZELTO_ORIGEN_API};
  return o;
}

const Actualizador& actualizador() {
  // A single update endpoint, plus the public key passed through as the build gave it.
  static const Actualizador a{{ZELTO_URL_ACTUALIZACION}, ZELTO_CLAVE_ACTUALIZACION};
  return a;
}

const Herramientas& herramientas() {
  static const Herramientas h{ZELTO_CURL, ZELTO_TAR};
  return h;
}

const DescargasIa& descargas_ia() {
  static const DescargasIa d{ZELTO_IA_DESCARGAS_CLAUDE, ZELTO_IA_DESCARGAS_CODEX,
                             ZELTO_IA_HUELLA_CODEX};
  return d;
}

const std::vector<std::string>& hosts_permitidos() {
  static const std::vector<std::string> h{
      "console.anthropic.com",  // the Claude agent's developer console
      ZELTO_SITIO_PRODUCTO,     // this product's site, also its download site
      ZELTO_DOMINIO_FABRICANTE,
      "www." ZELTO_DOMINIO_FABRICANTE,
      ZELTO_SITIO_EMPRESA,  // the business edition
      "claude.ai",
      "www.anthropic.com",
      "support.anthropic.com",
      "chatgpt.com",
      "openai.com",
      "auth.openai.com",
      "help.openai.com",
      "www.hacienda.go.cr",  // the national tax authority
  };
  return h;
}

const std::vector<std::string>& permisos() {
  static const std::vector<std::string> p{
      "plugin:updater|check", "plugin:updater|download_and_install", "plugin:process|restart"};
  return p;
}

// A linear scan with byte-exact comparison and no normalising, so "/INDEX.HTML" or a trailing
// slash misses. Each hit is decompressed again on every call into a buffer sized to the recorded
// original length.
std::optional<Activo> activo(std::string_view ruta) {
  for (std::size_t i = 0; i < detalle::kCantidadActivos; ++i) {
    const auto& a = detalle::kActivos[i];
    if (a.ruta != ruta) continue;
    std::string bytes(a.largo_original, '\0');
    std::size_t largo = bytes.size();
    auto r = BrotliDecoderDecompress(a.comprimido.size(),
                                     reinterpret_cast<const uint8_t*>(a.comprimido.data()), &largo,
                                     reinterpret_cast<uint8_t*>(bytes.data()));
    // A decoder failure, or output shorter than recorded, gives nullopt, the same answer as an
    // unknown path.
    if (r != BROTLI_DECODER_RESULT_SUCCESS || largo != a.largo_original) return std::nullopt;
    return Activo{std::string(a.tipo), std::move(bytes)};
  }
  return std::nullopt;
}

// Views into the static table, in its order; the generator sorts the files by path.
std::vector<std::string_view> rutas_activos() {
  std::vector<std::string_view> r;
  for (std::size_t i = 0; i < detalle::kCantidadActivos; ++i)
    r.push_back(detalle::kActivos[i].ruta);
  return r;
}

// A view into static data, valid for the program's lifetime.
std::string_view icono_ventana() { return detalle::kIconoVentana; }

}  // namespace zelto::config
