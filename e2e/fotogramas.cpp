// The screen as a person sees it, for the start benchmark (e2e/arranque.mjs). Once
// connected to the display it writes "listo"; then each line "grabar" with rectangles on
// its standard input makes it grab the virtual display's frames every couple of milliseconds,
// writing one line each time a watched rectangle changes (the first frame always): the wall-clock
// time in milliseconds, then for each rectangle a hash of its pixels and whether all of
// them are one colour (1) or not (0); a line "parar" ends that grab with the line "fin".
// It ends when its standard input closes. One connection serves the whole benchmark.
// Built by scripts/arranque.sh; needs the X display in DISPLAY.
//   fotogramas      then on its input: grabar X Y ANCHO ALTO [X Y ANCHO ALTO ...] / parar
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Rectangulo {
  int x, y, ancho, alto;
};

struct Huella {
  std::uint64_t hash;
  bool uniforme;
  bool operator==(const Huella&) const = default;
};

Huella huella(const XImage& imagen, const Rectangulo& r) {
  std::uint64_t h = 1469598103934665603ull;
  const auto* primero = reinterpret_cast<const std::uint32_t*>(
      imagen.data + static_cast<std::ptrdiff_t>(r.y) * imagen.bytes_per_line +
      static_cast<std::ptrdiff_t>(r.x) * 4);
  const std::uint32_t color = *primero & 0xffffffu;
  bool uniforme = true;
  for (int fila = 0; fila < r.alto; ++fila) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(
        imagen.data + static_cast<std::ptrdiff_t>(r.y + fila) * imagen.bytes_per_line +
        static_cast<std::ptrdiff_t>(r.x) * 4);
    for (int c = 0; c < r.ancho; ++c) {
      const std::uint32_t v = p[c] & 0xffffffu;
      uniforme = uniforme && v == color;
      h = (h ^ v) * 1099511628211ull;
    }
  }
  return {h, uniforme};
}

// The next order on the standard input, waiting up to `espera_ms` (-1: for ever): "" when
// none came, "fin" when the input closed.
std::string orden(int espera_ms) {
  static std::string pendiente;
  for (;;) {
    if (const auto n = pendiente.find('\n'); n != std::string::npos) {
      std::string linea = pendiente.substr(0, n);
      pendiente.erase(0, n + 1);
      return linea;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (poll(&p, 1, espera_ms) <= 0) return "";
    char bloque[256];
    const auto leidos = read(STDIN_FILENO, bloque, sizeof bloque);
    if (leidos <= 0) return "fin";
    pendiente.append(bloque, static_cast<std::size_t>(leidos));
  }
}

// The rectangles of an order "grabar X Y ANCHO ALTO [X Y ANCHO ALTO ...]", each cut to
// the screen.
std::vector<Rectangulo> rectangulos_de(const std::string& orden, int ancho, int alto) {
  std::vector<int> n;
  std::istringstream palabras(orden.substr(orden.find(' ') + 1));
  for (int v; palabras >> v;) n.push_back(v);
  std::vector<Rectangulo> rs;
  for (std::size_t i = 0; i + 3 < n.size(); i += 4) {
    Rectangulo r{std::clamp(n[i], 0, ancho - 1), std::clamp(n[i + 1], 0, alto - 1), 0, 0};
    r.ancho = std::clamp(n[i + 2], 1, ancho - r.x);
    r.alto = std::clamp(n[i + 3], 1, alto - r.y);
    rs.push_back(r);
  }
  return rs;
}

}  // namespace

int main() {
  Display* pantalla = XOpenDisplay(nullptr);
  if (!pantalla) {
    std::fprintf(stderr, "fotogramas: no se pudo abrir la pantalla %s\n", XDisplayName(nullptr));
    return 1;
  }
  if (!XShmQueryExtension(pantalla)) {
    std::fputs("fotogramas: la pantalla no tiene memoria compartida\n", stderr);
    return 1;
  }
  const int numero = DefaultScreen(pantalla);
  const Window raiz = RootWindow(pantalla, numero);
  const int ancho = DisplayWidth(pantalla, numero);
  const int alto = DisplayHeight(pantalla, numero);

  XShmSegmentInfo segmento{};
  XImage* imagen =
      XShmCreateImage(pantalla, DefaultVisual(pantalla, numero), DefaultDepth(pantalla, numero),
                      ZPixmap, nullptr, &segmento, ancho, alto);
  if (!imagen || imagen->bits_per_pixel != 32) {
    std::fputs("fotogramas: la pantalla no tiene 32 bits por punto\n", stderr);
    return 1;
  }
  segmento.shmid =
      shmget(IPC_PRIVATE, static_cast<std::size_t>(imagen->bytes_per_line) * imagen->height,
             IPC_CREAT | 0600);
  segmento.shmaddr = imagen->data = static_cast<char*>(shmat(segmento.shmid, nullptr, 0));
  segmento.readOnly = False;
  XShmAttach(pantalla, &segmento);
  XSync(pantalla, False);
  // Gone with the last detach, however the program ends.
  shmctl(segmento.shmid, IPC_RMID, nullptr);

  std::puts("listo");
  std::fflush(stdout);
  for (std::string o = orden(-1); o != "fin"; o = orden(-1)) {
    if (!o.starts_with("grabar ")) continue;
    const auto rectangulos = rectangulos_de(o, ancho, alto);
    std::vector<Huella> previas;
    for (;;) {
      if (!XShmGetImage(pantalla, raiz, imagen, 0, 0, AllPlanes)) {
        std::fputs("fotogramas: no se pudo leer la pantalla\n", stderr);
        return 1;
      }
      const auto ahora = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
      std::vector<Huella> huellas;
      for (const auto& r : rectangulos) huellas.push_back(huella(*imagen, r));
      if (huellas != previas) {
        std::string linea = std::to_string(static_cast<double>(ahora) / 1000.0);
        for (const auto& h : huellas)
          linea += " " + std::to_string(h.hash) + " " + (h.uniforme ? "1" : "0");
        std::puts(linea.c_str());
        std::fflush(stdout);
        previas = std::move(huellas);
      }
      const std::string siguiente = orden(2);
      if (siguiente == "fin") return 0;
      if (siguiente == "parar") break;
    }
    std::puts("fin");
    std::fflush(stdout);
  }
  XShmDetach(pantalla, &segmento);
  shmdt(segmento.shmaddr);
  XCloseDisplay(pantalla);
  return 0;
}
