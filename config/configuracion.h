// What the program knows about itself, fixed when it is built: package facts, the
// main window, the page's content policy, the updater's settings and the embedded
// interface. There is no configuration file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelto::config {

struct Paquete {
  std::string_view nombre_producto;
  std::string_view version;
  std::string_view identificador;  // also the data folder's name and the keyring service
};

struct VentanaPrincipal {
  std::string_view etiqueta;
  std::string_view pagina;
  std::string_view titulo;
  int ancho, alto;
  int ancho_minimo, alto_minimo;
};

struct Actualizador {
  std::vector<std::string> endpoints;
  std::string clave_publica;  // base64 of a minisign public-key file
};

// The system programs the native side runs, each by its fixed absolute path.
struct Herramientas {
  std::string_view curl;
  std::string_view tar;
};

// Where the assistant's agent programs come from.
struct DescargasIa {
  std::string_view claude;        // Claude's download service
  std::string_view codex;         // the pinned Codex release
  std::string_view huella_codex;  // SHA-256 of its archive; empty when none was given
};

struct Activo {
  std::string tipo;
  std::string bytes;  // decompressed
};

const Paquete& paquete();
const VentanaPrincipal& ventana_principal();
// The content-security policy sent with every page file.
const std::string& politica_contenido();
// The two remote origins the page calls (the account service's and the feedback
// service's), as the policy names them.
const std::vector<std::string>& origenes_remotos();
const Actualizador& actualizador();
const Herramientas& herramientas();
const DescargasIa& descargas_ia();
// The only hosts an https link may name, in the order they are compared.
const std::vector<std::string>& hosts_permitidos();

// The page-side plug-in commands the main window may call ("plugin:updater|check").
const std::vector<std::string>& permisos();

// The interface file at exactly this path (leading slash included), decompressed.
std::optional<Activo> activo(std::string_view ruta);
std::vector<std::string_view> rutas_activos();
// The default window icon as PNG bytes.
std::string_view icono_ventana();

}  // namespace zelto::config
