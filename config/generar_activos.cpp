// Build-time tool: turns the web build's output folder into the asset table the
// program serves (each file brotli-compressed, looked up by its exact path), and
// embeds the window icon.
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string tipo_de(const fs::path& p) {
  std::string e = p.extension().string();
  std::transform(e.begin(), e.end(), e.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (e == ".html") return "text/html; charset=utf-8";
  if (e == ".js" || e == ".mjs") return "text/javascript; charset=utf-8";
  if (e == ".css") return "text/css; charset=utf-8";
  if (e == ".json") return "application/json";
  if (e == ".png") return "image/png";
  if (e == ".svg") return "image/svg+xml";
  if (e == ".ico") return "image/x-icon";
  if (e == ".woff2") return "font/woff2";
  if (e == ".woff") return "font/woff";
  if (e == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

std::string comprimir(const std::string& datos) {
  std::string salida(BrotliEncoderMaxCompressedSize(datos.size()) + 64, '\0');
  std::size_t largo = salida.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             datos.size(), reinterpret_cast<const uint8_t*>(datos.data()), &largo,
                             reinterpret_cast<uint8_t*>(salida.data()))) {
    std::cerr << "generar_activos: brotli falló\n";
    std::exit(1);
  }
  salida.resize(largo);
  return salida;
}

// A C++ string literal holding arbitrary bytes, split into lines.
void literal(std::ostream& o, const std::string& bytes) {
  static const char* kHex = "0123456789abcdef";
  o << "\n    \"";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    o << "\\x" << kHex[c >> 4] << kHex[c & 15];
    if (i % 40 == 39 && i + 1 < bytes.size()) o << "\"\n    \"";
  }
  o << "\"";
}

std::string texto_cpp(const std::string& t) {
  std::string s = "\"";
  for (char c : t) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "uso: generar_activos SALIDA.cpp CARPETA_WEB ICONO.png\n";
    return 2;
  }
  fs::path salida = argv[1], carpeta = argv[2], icono = argv[3];
  if (!fs::is_regular_file(carpeta / "index.html")) {
    std::cerr << "generar_activos: falta " << (carpeta / "index.html")
              << " (¿se construyó web/?)\n";
    return 1;
  }
  std::vector<fs::path> archivos;
  for (const auto& e : fs::recursive_directory_iterator(carpeta))
    if (e.is_regular_file()) archivos.push_back(e.path());
  std::sort(archivos.begin(), archivos.end());

  std::ostringstream o;
  o << "// Generated at build time from the web build; do not edit.\n"
       "#include \"config/activos_tabla.h\"\n\n"
       "namespace zelto::config::detalle {\n\n"
       "const ActivoComprimido kActivos[] = {\n";
  for (const auto& a : archivos) {
    std::string ruta = "/" + fs::relative(a, carpeta).generic_string();
    std::string datos = leer(a);
    std::string comprimido = comprimir(datos);
    o << "  {" << texto_cpp(ruta) << ", " << texto_cpp(tipo_de(a)) << ", " << datos.size()
      << "u,\n   std::string_view(";
    literal(o, comprimido);
    o << ", " << comprimido.size() << "u)},\n";
  }
  o << "};\nconst std::size_t kCantidadActivos = " << archivos.size() << "u;\n\n"
    << "const std::string_view kIconoVentana(";
  std::string png = leer(icono);
  literal(o, png);
  o << ", " << png.size() << "u);\n\n}  // namespace zelto::config::detalle\n";

  // Only rewrite when the content changed, so an unchanged web build recompiles nothing.
  std::string nuevo = o.str();
  if (fs::exists(salida) && leer(salida) == nuevo) return 0;
  std::ofstream f(salida, std::ios::binary | std::ios::trunc);
  f << nuevo;
  return f ? 0 : 1;
}
