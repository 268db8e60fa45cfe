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
