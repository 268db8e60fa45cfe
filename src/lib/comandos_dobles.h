// Stand-ins for the person at a dialog, the link opener and the process, and a bench
// that calls the program's own command table the way the bridge does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <fstream>
#include <future>
#include <iterator>
#include <mutex>

#include "src/comun/llavero_memoria.h"
#include "src/lib/comandos.h"

namespace zelto::dobles {

namespace fs = std::filesystem;

// Answers the dialogs from a queue (nothing queued: cancelled) and keeps what each
// dialog was asked to show.
class Dialogos final : public plataforma::Dialogos {
 public:
  struct Pedido {
    bool guardar;
    std::string sugerido;
    std::optional<plataforma::FiltroArchivos> filtro;
  };
  void responder(std::optional<fs::path> respuesta) {
    std::lock_guard<std::mutex> l(mutex_);
    cola_.push_back(std::move(respuesta));
  }
  std::optional<fs::path> elegir_archivo(const plataforma::FiltroArchivos& filtro) override {
    return siguiente({false, "", filtro});
  }
  std::optional<fs::path> elegir_destino(
      const std::string& sugerido,
      const std::optional<plataforma::FiltroArchivos>& filtro) override {
    return siguiente({true, sugerido, filtro});
  }
  std::vector<Pedido> pedidos() {
    std::lock_guard<std::mutex> l(mutex_);
    return pedidos_;
  }

 private:
  std::optional<fs::path> siguiente(Pedido p) {
    std::lock_guard<std::mutex> l(mutex_);
    pedidos_.push_back(std::move(p));
    if (cola_.empty()) return std::nullopt;
    auto r = cola_.front();
    cola_.pop_front();
    return r;
  }
  std::mutex mutex_;
  std::deque<std::optional<fs::path>> cola_;
  std::vector<Pedido> pedidos_;
};

class Enlaces final : public plataforma::Enlaces {
 public:
  Hecho abrir(const std::string& url) override {
    abiertos.push_back(url);
    if (falla) return fallo(*falla);
    return hecho();
  }
  std::vector<std::string> abiertos;
  std::optional<std::string> falla;
};

class Proceso final : public plataforma::Proceso {
 public:
  void terminar(int codigo) override { terminado.push_back(codigo); }
  void reiniciar() override {}
  void devolver_memoria_libre() override { ++memoria_devuelta; }
  std::vector<int> terminado;
  int memoria_devuelta = 0;
};

// A fresh data folder, Estado pointing at it, and the real command table.
class Banco : public ::testing::Test {
 protected:
  void SetUp() override {
    raiz =
        fs::temp_directory_path() /
        ("zelto-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
         "-" + std::to_string(::getpid()));
    fs::remove_all(raiz);
    datos = raiz / "datos";
    fs::create_directories(datos);
    estado.poner_carpeta(datos);
  }
  void TearDown() override { fs::remove_all(raiz); }

  // Calls a command through the dispatcher and waits for its reply.
  Respuesta llamar(std::string_view nombre, Json args = Json::object()) {
    std::promise<Respuesta> p;
    auto f = p.get_future();
    bool reconocido = despachar_comando(contexto, nombre, std::move(args), false,
                                        [&p](Respuesta r) { p.set_value(std::move(r)); });
    if (!reconocido) return fallo("(no reconocido)");
    return f.get();
  }
  static std::string leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // The last dialog asked was the save dialog, offering `sugerido` under the one filter
  // `filtro`; answers that filter's extensions.
  std::vector<std::string> esperar_guardar(std::string_view sugerido, std::string_view filtro) {
    const auto pedidos = dialogos.pedidos();
    if (pedidos.empty()) {
      ADD_FAILURE() << "no dialog was asked";
      return {};
    }
    const auto& pedido = pedidos.back();
    EXPECT_TRUE(pedido.guardar);
    EXPECT_EQ(pedido.sugerido, sugerido);
    if (!pedido.filtro) {
      ADD_FAILURE() << "the save dialog of " << sugerido << " has no filter";
      return {};
    }
    EXPECT_EQ(pedido.filtro->nombre, filtro) << sugerido;
    return pedido.filtro->extensiones;
  }
  static fs::path escribir(const fs::path& ruta, const std::string& bytes) {
    fs::create_directories(ruta.parent_path());
    std::ofstream(ruta, std::ios::binary | std::ios::trunc) << bytes;
    return ruta;
  }

  fs::path raiz, datos;
  Estado estado;
  Dialogos dialogos;
  plataforma::LlaveroMemoria llavero;
  Enlaces enlaces;
  Proceso proceso;
  Tareas tareas{2};
  Tareas lecturas{2};
  ProcesosNulos sin_procesos;
  // No children unless a bench hands in a runner (the assistant's tests hand in the
  // platform's real one).
  Procesos& procesos;
  Contexto contexto{
      estado, {dialogos, llavero, enlaces, proceso, procesos}, tareas, lecturas, "0.1.6"};

 public:
  explicit Banco(Procesos* procesos_de_prueba = nullptr)
      : procesos(procesos_de_prueba ? *procesos_de_prueba : sin_procesos) {}
};

}  // namespace zelto::dobles
