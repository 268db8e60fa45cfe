// Estado's accessors and writers.
#include "src/lib/estado.h"

#include <stdexcept>
#include <thread>

namespace zelto {

Resultado<std::shared_ptr<Base>> Estado::conexion_base() {
  auto guarda = candado_base_.tomar();
  if (!guarda.usable()) return fallo("candado");
  if (!base_) return fallo("base_no_abierta");
  return base_;
}

Hecho Estado::sin_borrado_anunciado() {
  std::lock_guard<std::mutex> l(anuncios_);
  if (borrados_pendientes_ > 0) return fallo("base_no_abierta");
  return hecho();
}

// An erase ends its announcement only after it has taken the books out, so a writer sent
// after an erase that finds none announced finds either no books or the new ones.
Resultado<std::shared_ptr<Base>> Estado::base_para_escribir() {
  if (auto libre = sin_borrado_anunciado(); !libre) return libre.fallo();
  return conexion_base();
}

Resultado<std::string> Estado::clave_base() {
  auto guarda = candado_clave_.tomar();
  if (!guarda.usable()) return fallo("candado");
  if (!clave_) return fallo("base_no_abierta");
  return *clave_;
}

std::filesystem::path Estado::carpeta_datos() {
  auto guarda = candado_carpeta_.tomar();
  if (!guarda.usable()) return {};
  return carpeta_;
}

void Estado::poner_carpeta(const std::filesystem::path& carpeta) {
  auto guarda = candado_carpeta_.tomar();
  if (guarda.usable()) carpeta_ = carpeta;
}

void Estado::poner_base(std::shared_ptr<Base> base) {
  auto guarda = candado_base_.tomar();
  if (guarda.usable()) base_ = std::move(base);
}

void Estado::poner_clave(std::string clave) {
  auto guarda = candado_clave_.tomar();
  if (guarda.usable()) clave_ = std::move(clave);
}

void Estado::quitar_base() {
  std::shared_ptr<Base> suelta;
  {
    auto guarda = candado_base_.tomar();
    if (guarda.usable()) suelta = std::move(base_);
  }
  // The handle is released outside the lock: closing the books may take a while.
}

void Estado::quitar_clave() {
  auto guarda = candado_clave_.tomar();
  if (guarda.usable()) clave_.reset();
}

Estado::Turno::Turno(Estado& estado, bool borrado) : estado_(estado), borrado_(borrado) {
  if (!borrado_) {
    std::unique_lock<std::mutex> l(estado_.anuncios_);
    estado_.borrados_terminados_.wait(l, [this] { return estado_.borrados_pendientes_ == 0; });
  }
  // An erase announced from here on waits for this open and then closes what it opened.
  guarda_ = std::unique_lock<std::mutex>(estado_.turno_);
}

Estado::Turno::~Turno() {
  if (!borrado_) return;
  {
    std::lock_guard<std::mutex> l(estado_.anuncios_);
    // An erase run without being announced (a direct call) has nothing to end.
    if (estado_.borrados_pendientes_ > 0) --estado_.borrados_pendientes_;
  }
  estado_.borrados_terminados_.notify_all();
}

void Estado::anunciar_borrado() {
  std::lock_guard<std::mutex> l(anuncios_);
  ++borrados_pendientes_;
}

Estado::Turno Estado::turno_de_apertura() { return Turno(*this, false); }

Estado::Turno Estado::turno_de_borrado() { return Turno(*this, true); }

void Estado::romper_candado_para_pruebas(Miembro miembro) {
  Candado& c = miembro == Miembro::clave  ? candado_clave_
               : miembro == Miembro::base ? candado_base_
                                          : candado_carpeta_;
  std::thread([&c] {
    try {
      auto guarda = c.tomar();
      throw std::runtime_error("hilo caído con el candado tomado");
    } catch (const std::runtime_error&) {
    }
  }).join();
}

}  // namespace zelto
