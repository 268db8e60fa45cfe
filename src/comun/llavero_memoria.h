// A credential store held in memory: the test host's default, so that tests never
// touch the person's real keyring.
#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "src/comun/servicios.h"

namespace zelto::plataforma {

class LlaveroMemoria final : public Llavero {
 public:
  Resultado<std::optional<std::string>> leer(const std::string& servicio,
                                             const std::string& usuario) override {
    std::lock_guard<std::mutex> l(mutex_);
    if (falla_) return fallo(*falla_);
    auto it = entradas_.find({servicio, usuario});
    if (it == entradas_.end()) return std::optional<std::string>{};
    return std::optional<std::string>{it->second};
  }
  Hecho escribir(const std::string& servicio, const std::string& usuario,
                 const std::string& secreto) override {
    std::lock_guard<std::mutex> l(mutex_);
    if (falla_) return fallo(*falla_);
    entradas_[{servicio, usuario}] = secreto;
    return hecho();
  }
  Hecho borrar(const std::string& servicio, const std::string& usuario) override {
    std::lock_guard<std::mutex> l(mutex_);
    if (falla_) return fallo(*falla_);
    entradas_.erase({servicio, usuario});
    return hecho();
  }
  // Makes every later call fail with `texto`, as an unreachable keyring does.
  void fallar_con(std::optional<std::string> texto) {
    std::lock_guard<std::mutex> l(mutex_);
    falla_ = std::move(texto);
  }

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, std::string> entradas_;
  std::optional<std::string> falla_;
};

}  // namespace zelto::plataforma
