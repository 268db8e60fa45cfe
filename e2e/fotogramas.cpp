// The screen as a person sees it, for the start benchmark (e2e/arranque.mjs): grabs the
// virtual display's frames from its framebuffer every couple of milliseconds and writes
// one line each time a watched rectangle changes: the wall-clock time in milliseconds,
// then for each rectangle a hash of its pixels and whether all of them are one colour
// (1) or not (0). The first frame is always written. It stops when its standard input
// closes. Built by scripts/arranque.sh; needs the X display in DISPLAY.
//   fotogramas X Y ANCHO ALTO [X Y ANCHO ALTO ...]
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
#include <string>
#include <thread>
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

Huella huella(const XImage& imagen, const Rectangulo& r, int x0, int y0) {
  std::uint64_t h = 1469598103934665603ull;
  const auto* primero = reinterpret_cast<const std::uint32_t*>(
      imagen.data + static_cast<std::ptrdiff_t>(r.y - y0) * imagen.bytes_per_line +
      static_cast<std::ptrdiff_t>(r.x - x0) * 4);
  const std::uint32_t color = *primero & 0xffffffu;
  bool uniforme = true;
  for (int fila = 0; fila < r.alto; ++fila) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(
        imagen.data + static_cast<std::ptrdiff_t>(r.y - y0 + fila) * imagen.bytes_per_line +
        static_cast<std::ptrdiff_t>(r.x - x0) * 4);
    for (int c = 0; c < r.ancho; ++c) {
      const std::uint32_t v = p[c] & 0xffffffu;
      uniforme = uniforme && v == color;
      h = (h ^ v) * 1099511628211ull;
    }
  }
  return {h, uniforme};
}

bool entrada_cerrada() {
  pollfd p{STDIN_FILENO, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  char basura[256];
  return read(STDIN_FILENO, basura, sizeof basura) <= 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || (argc - 1) % 4 != 0) {
    std::fputs("uso: fotogramas X Y ANCHO ALTO [X Y ANCHO ALTO ...]\n", stderr);
    return 2;
  }
  std::vector<Rectangulo> rectangulos;
  for (int i = 1; i + 3 < argc; i += 4)
    rectangulos.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]),
                           std::atoi(argv[i + 3])});

  Display* pantalla = XOpenDisplay(nullptr);
  if (!pantalla || !XShmQueryExtension(pantalla)) {
    std::fputs("fotogramas: no hay pantalla X con memoria compartida\n", stderr);
    return 1;
  }
  const int numero = DefaultScreen(pantalla);
  const Window raiz = RootWindow(pantalla, numero);
  const int ancho_pantalla = DisplayWidth(pantalla, numero);
  const int alto_pantalla = DisplayHeight(pantalla, numero);
  // Only the box that holds every rectangle is grabbed, each one cut to the screen.
  int x0 = ancho_pantalla, y0 = alto_pantalla, x1 = 0, y1 = 0;
  for (auto& r : rectangulos) {
    r.x = std::clamp(r.x, 0, ancho_pantalla - 1);
    r.y = std::clamp(r.y, 0, alto_pantalla - 1);
    r.ancho = std::clamp(r.ancho, 1, ancho_pantalla - r.x);
    r.alto = std::clamp(r.alto, 1, alto_pantalla - r.y);
    x0 = std::min(x0, r.x);
    y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.x + r.ancho);
    y1 = std::max(y1, r.y + r.alto);
  }

  XShmSegmentInfo segmento{};
  XImage* imagen =
      XShmCreateImage(pantalla, DefaultVisual(pantalla, numero), DefaultDepth(pantalla, numero),
                      ZPixmap, nullptr, &segmento, x1 - x0, y1 - y0);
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

  std::vector<Huella> previas;
  for (;;) {
    if (!XShmGetImage(pantalla, raiz, imagen, x0, y0, AllPlanes)) break;
    const auto ahora = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::vector<Huella> huellas;
    for (const auto& r : rectangulos) huellas.push_back(huella(*imagen, r, x0, y0));
    if (huellas != previas) {
      std::string linea = std::to_string(static_cast<double>(ahora) / 1000.0);
      for (const auto& h : huellas)
        linea += " " + std::to_string(h.hash) + " " + (h.uniforme ? "1" : "0");
      std::puts(linea.c_str());
      std::fflush(stdout);
      previas = std::move(huellas);
    }
    if (entrada_cerrada()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  XShmDetach(pantalla, &segmento);
  shmdt(segmento.shmaddr);
  XCloseDisplay(pantalla);
  return 0;
}
