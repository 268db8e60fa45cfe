// Dispatch: exact names, argument decoding in key order with the exact rejection
// texts, inline, task and agent commands, and the text form the bridge carries.
#include "src/lib/despacho.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>

#include "config/configuracion.h"
#include "src/comun/llavero_memoria.h"
#include "src/lib/complementos.h"

namespace zelto {
namespace {

struct SinDialogos : plataforma::Dialogos {
  std::optional<std::filesystem::path> elegir_archivo(const plataforma::FiltroArchivos&) override {
    return {};
  }
  std::optional<std::filesystem::path> elegir_destino(
      const std::string&, const std::optional<plataforma::FiltroArchivos>&) override {
    return {};
  }
};
// Opening a link always succeeds and does nothing.
struct SinEnlaces : plataforma::Enlaces {
  Hecho abrir(const std::string&) override { return hecho(); }
};
struct SinProceso : plataforma::Proceso {
  void terminar(int) override {}
  void reiniciar() override {}
  void devolver_memoria_libre() override {}
};

// A test table: one inline command with a text and two booleans, one task command.
Respuesta eco(Contexto&, const Argumentos& a) {
  // Decodes the same three keys as the self-test result command, in the same order, and echoes
  // them back.
  ZELTO_TOMAR(json, a.texto("json"));
  ZELTO_TOMAR(terminar, a.booleano("terminar"));
  ZELTO_TOMAR(limpiar, a.booleano("limpiarLlavero"));
  return Json{{"json", json}, {"terminar", terminar}, {"limpiar", limpiar}};
}
Respuesta tarea(Contexto&, const Argumentos& a) {
  ZELTO_TOMAR(sql, a.texto("sql"));
  ZELTO_TOMAR(params, a.lista("params"));
  // Answers the hash of the thread it ran on, so a test can tell it did not run on the caller's
  // thread, along with the length of params.
  return Json{{"hilo", std::hash<std::thread::id>{}(std::this_thread::get_id())},
              {"n", params.size()}};
}
Respuesta falla(Contexto&, const Argumentos&) {
  // An error text with quotes and accents, to show it passes through unchanged.
  return fallo("identificador de adjunto inválido: \"x\"");
}
// Holds its pool thread until the test lets it go.
std::promise<void> soltar_colgada;
// The promise lives at namespace level and can be set only once. After the agent test releases it,
// every later colgada call returns at once.
std::shared_future<void> colgada_suelta = soltar_colgada.get_future().share();
Respuesta colgada(Contexto&, const Argumentos&) {
  colgada_suelta.wait();
  return Json(nullptr);
}
Respuesta del_agente(Contexto&, const Argumentos&) { return Json("agente"); }
// A read that holds its thread until the test lets it go, then answers when its call came.
std::promise<void> soltar_lecturas;
std::shared_future<void> lecturas_sueltas = soltar_lecturas.get_future().share();
Respuesta lectura_colgada(Contexto&, const Argumentos& a) {
  lecturas_sueltas.wait();
  // Answers the arrival time the dispatcher recorded, in steady clock ticks, rather than the time
  // the body ran.
  return Json(a.llegada().time_since_epoch().count());
}
// Bodies that throw, as one that runs out of memory or meets a library's failure does.
Respuesta sin_memoria(Contexto&, const Argumentos&) { throw std::bad_alloc(); }
Respuesta con_excepcion(Contexto&, const Argumentos&) {
  throw std::runtime_error("algo se rompió");
}
// Throws an int, which matches neither bad_alloc nor std::exception and so reaches the catch-all.
Respuesta con_otra_cosa(Contexto&, const Argumentos&) { throw 7; }
// A task marked as its call arrives; its body answers the marks it finds.
std::atomic<int> llegadas{0};
// The hash of the thread that ran marcar_llegada, compared with the test's own thread.
std::atomic<std::size_t> hilo_de_la_llegada{0};
void marcar_llegada(Contexto&) {
  hilo_de_la_llegada = std::hash<std::thread::id>{}(std::this_thread::get_id());
  ++llegadas;
}
// Reads the count when the body runs, so it shows every mark made before then.
Respuesta contar_llegadas(Contexto&, const Argumentos&) { return Json(llegadas.load()); }
// Passed to despachar_comando in place of the build's own table; only prueba_anunciada has an
// arrival hook.
constexpr Comando kTabla[] = {
    {"prueba_eco", Ejecucion::en_linea, &eco},
    {"prueba_tarea", Ejecucion::tarea, &tarea},
    {"prueba_colgada", Ejecucion::tarea, &colgada},
    {"prueba_agente", Ejecucion::agente, &del_agente},
    {"prueba_lectura", Ejecucion::lectura, &lectura_colgada},
    {"prueba_falla", Ejecucion::en_linea, &falla},
    {"prueba_sin_memoria_tarea", Ejecucion::tarea, &sin_memoria},
    {"prueba_sin_memoria", Ejecucion::en_linea, &sin_memoria},
    {"prueba_excepcion_tarea", Ejecucion::tarea, &con_excepcion},
    {"prueba_excepcion_agente", Ejecucion::agente, &con_excepcion},
    {"prueba_otra_cosa", Ejecucion::en_linea, &con_otra_cosa},
    {"prueba_anunciada", Ejecucion::tarea, &contar_llegadas, &marcar_llegada},
};

class Despacho : public ::testing::Test {
 protected:
  // Waits on the promise, so a task command blocks the test until its body ends. A name the table
  // lacks returns "(no reconocido)" without waiting.
  Respuesta llamar(std::string_view nombre, Json args, bool bytes = false) {
    std::promise<Respuesta> p;
    auto f = p.get_future();
    bool reconocido = despachar_comando(kTabla, ctx, nombre, std::move(args), bytes,
                                        [&p](Respuesta r) { p.set_value(std::move(r)); });
    if (!reconocido) return fallo("(no reconocido)");
    return f.get();
  }
  Estado estado;
  SinDialogos dialogos;
  plataforma::LlaveroMemoria llavero;
  SinEnlaces enlaces;
  SinProceso proceso;
  // Two threads in each pool, so three held calls are enough to leave one queued.
  Tareas tareas{2};
  Tareas lecturas{2};
  ProcesosNulos procesos;
  // This context has no plug-ins, so "plugin:" names are unknown here.
  Contexto ctx{estado, {dialogos, llavero, enlaces, proceso, procesos}, tareas, lecturas, "0.1.6"};
};

TEST_F(Despacho, DecodificaEnOrdenConLosTextosExactos) {
  const std::string pre = "invalid args `";
  // Keys are read in order, and the first missing or mistyped one is reported even when later keys
  // are wrong too. A top-level array counts as missing every key, and neither the string "true"
  // nor the integer 1 passes as a boolean.
  struct Caso {
    Json args;
    std::string error;
  } casos[] = {
      {Json::object(),
       pre + "json` for command `prueba_eco`: command prueba_eco missing required key json"},
      {{{"terminar", "true"}, {"limpiarLlavero", 1}},
       pre + "json` for command `prueba_eco`: command prueba_eco missing required key json"},
      {{{"json", nullptr}},
       pre + "json` for command `prueba_eco`: invalid type: null, expected a string"},
      {{{"json", 5}},
       pre + "json` for command `prueba_eco`: invalid type: integer `5`, expected a string"},
      {{{"json", -5}},
       pre + "json` for command `prueba_eco`: invalid type: integer `-5`, expected a string"},
      {{{"json", 1.5}},
       pre +
           "json` for command `prueba_eco`: invalid type: floating point `1.5`, expected a string"},
      {{{"json", Json::array()}},
       pre + "json` for command `prueba_eco`: invalid type: sequence, expected a string"},
      {{{"json", Json::object()}},
       pre + "json` for command `prueba_eco`: invalid type: map, expected a string"},
      {{{"json", "{}"}, {"terminar", "true"}},
       pre +
           "terminar` for command `prueba_eco`: invalid type: string \"true\", expected a boolean"},
      {{{"json", "{}"}, {"terminar", 1}},
       pre + "terminar` for command `prueba_eco`: invalid type: integer `1`, expected a boolean"},
      {{{"json", "{}"}, {"terminar", nullptr}},
       pre + "terminar` for command `prueba_eco`: invalid type: null, expected a boolean"},
      {{{"json", "{}"}, {"terminar", false}},
       pre + "limpiarLlavero` for command `prueba_eco`: command prueba_eco missing required key "
             "limpiarLlavero"},
      {Json::array({1, 2}),
       pre + "json` for command `prueba_eco`: command prueba_eco missing required key json"},
  };
  for (const auto& c : casos) {
    auto r = llamar("prueba_eco", c.args);
    ASSERT_FALSE(r) << c.args.dump();
    EXPECT_EQ(r.error(), c.error) << c.args.dump();
  }
}

TEST_F(Despacho, LasClavesDeMasNoCambianNada) {
  auto r = llamar("prueba_eco", {{"json", "{\"a\":1}"},
                                 {"terminar", true},
                                 {"limpiarLlavero", false},
                                 {"estado", "forjado"},
                                 {"otra", {1, 2}}});
  ASSERT_TRUE(r) << r.error();
  // The extra keys are ignored; the body sees only the three it reads.
  EXPECT_EQ(r->dump(), R"({"json":"{\"a\":1}","terminar":true,"limpiar":false})");
}

TEST_F(Despacho, ArgumentosEnBytes) {
  // With bytes set, the first key read reports a bytes payload instead of a missing key.
  auto r = llamar("prueba_eco", Json::object(), /*bytes=*/true);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(),
            "invalid args `json` for command `prueba_eco`: command prueba_eco expected a value for "
            "key json "
            "but the IPC call used a bytes payload");
}

TEST_F(Despacho, TareaCorreEnOtroHiloYDecodificaAhi) {
  auto r =
      llamar("prueba_tarea", {{"sql", "select 1"}, {"params", Json::array({1, "a", nullptr})}});
  ASSERT_TRUE(r) << r.error();
  // The task ran on a pool thread, not on the test's thread.
  EXPECT_NE((*r)["hilo"].get<std::size_t>(),
            std::hash<std::thread::id>{}(std::this_thread::get_id()));
  EXPECT_EQ((*r)["n"], 3);
  // A missing params and a null one fail differently; an empty array is accepted.
  EXPECT_EQ(llamar("prueba_tarea", {{"sql", "x"}}).error(),
            "invalid args `params` for command `prueba_tarea`: command prueba_tarea missing "
            "required key params");
  EXPECT_EQ(
      llamar("prueba_tarea", {{"sql", "x"}, {"params", nullptr}}).error(),
      "invalid args `params` for command `prueba_tarea`: invalid type: null, expected a sequence");
  EXPECT_TRUE(llamar("prueba_tarea", {{"sql", "x"}, {"params", Json::array()}}));
}

// A call's mark is made on the delivering thread before the dispatcher returns, so a call
// sent after it finds it, whenever the task itself runs.
TEST_F(Despacho, LaMarcaDeLlegadaSeHaceAntesDeEncolar) {
  const std::size_t este = std::hash<std::thread::id>{}(std::this_thread::get_id());
  std::promise<Respuesta> p;
  auto f = p.get_future();
  ASSERT_TRUE(despachar_comando(kTabla, ctx, "prueba_anunciada", Json::object(), false,
                                [&p](Respuesta r) { p.set_value(std::move(r)); }));
  // Checked straight after despachar_comando returns and before the body's answer, so the mark
  // must have been made during dispatch on this thread.
  EXPECT_EQ(llegadas, 1) << "marked before the dispatcher returned";
  EXPECT_EQ(hilo_de_la_llegada, este);
  // The body ran after the mark and so saw a count of one.
  EXPECT_EQ(*f.get(), 1);
  EXPECT_EQ(*llamar("prueba_anunciada", Json::object()), 2);
  EXPECT_EQ(*llamar("prueba_eco", {{"json", ""}, {"terminar", false}, {"limpiarLlavero", false}}),
            (Json{{"json", ""}, {"terminar", false}, {"limpiar", false}}))
      << "a command without a mark";
  // A command without al_llegar leaves the count untouched.
  EXPECT_EQ(llegadas, 2);
}

// An agent command never waits in the worker pool's queue: with every pool thread held,
// it still runs, on the assistant's own executor.
TEST_F(Despacho, UnComandoDeAgenteNoEsperaAlPoolDeTareas) {
  std::vector<std::future<Respuesta>> colgadas;
  // Three held tasks on two worker threads leave one waiting in the queue.
  for (int i = 0; i < 3; ++i) {  // more than the bench's two threads
    auto p = std::make_shared<std::promise<Respuesta>>();
    colgadas.push_back(p->get_future());
    despachar_comando(kTabla, ctx, "prueba_colgada", Json::object(), false,
                      [p](Respuesta r) { p->set_value(std::move(r)); });
  }
  std::promise<Respuesta> p;
  auto f = p.get_future();
  despachar_comando(kTabla, ctx, "prueba_agente", Json::object(), false,
                    [&p](Respuesta r) { p.set_value(std::move(r)); });
  // Five seconds is only a ceiling; the agent call should answer right away, since it never joins
  // the worker queue.
  EXPECT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  // The answer is read only when ready, so a failed wait cannot hang the test on get.
  if (f.valid() && f.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    EXPECT_EQ(*f.get(), "agente");
  // Lets the held tasks go before the fixture ends, since their closures refer to ctx.
  soltar_colgada.set_value();
  for (auto& c : colgadas) c.wait();
  // The agent pool is shared by the whole process, so the test waits for it to empty before ctx,
  // which queued work refers to, is destroyed.
  EXPECT_TRUE(tareas_de_agentes().esperar_sin_trabajo(std::chrono::seconds(5)));
}

// Reads run on their own pool: with more of them held than it has threads, a task command
// still runs at once. A read that waited in the queue knows when its call came, before the
// wait, so that its limit counts the wait.
TEST_F(Despacho, UnaTareaNoEsperaDetrasDeLasLecturas) {
  std::vector<std::future<Respuesta>> lecturas_colgadas;
  // antes and despues bracket the three dispatches, so any arrival time recorded at dispatch falls
  // between them.
  const auto antes = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) {  // more than the bench's two read threads
    auto p = std::make_shared<std::promise<Respuesta>>();
    lecturas_colgadas.push_back(p->get_future());
    despachar_comando(kTabla, ctx, "prueba_lectura", Json::object(), false,
                      [p](Respuesta r) { p->set_value(std::move(r)); });
  }
  const auto despues = std::chrono::steady_clock::now();
  std::promise<Respuesta> p;
  auto f = p.get_future();
  // A task command sent while both read threads are held and a third read waits in the queue.
  despachar_comando(kTabla, ctx, "prueba_tarea", Json{{"sql", "x"}, {"params", Json::array()}},
                    false, [&p](Respuesta r) { p.set_value(std::move(r)); });
  EXPECT_EQ(f.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  for (auto& l : lecturas_colgadas)
    EXPECT_EQ(l.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  soltar_lecturas.set_value();
  for (auto& l : lecturas_colgadas) {
    Respuesta r = l.get();
    ASSERT_TRUE(r.ok());
    const auto llegada = r->get<std::int64_t>();
    // Even the third read, which waited in the queue, reports a time taken at dispatch rather than
    // when a thread picked it up.
    EXPECT_GE(llegada, antes.time_since_epoch().count());
    EXPECT_LE(llegada, despues.time_since_epoch().count());
  }
}

TEST(Tareas, EsperarSinTrabajo) {
  Tareas tareas{2};
  // An idle pool answers true even with a zero wait.
  EXPECT_TRUE(tareas.esperar_sin_trabajo(std::chrono::milliseconds(0)));
  std::promise<void> soltar;
  auto suelta = soltar.get_future().share();
  tareas.lanzar([suelta] { suelta.wait(); });
  tareas.lanzar([suelta] { suelta.wait(); });
  tareas.lanzar([] {});  // queued behind the two
  // Two held tasks fill both threads and a third waits, so the pool is not idle within 50 ms.
  EXPECT_FALSE(tareas.esperar_sin_trabajo(std::chrono::milliseconds(50)));
  soltar.set_value();
  EXPECT_TRUE(tareas.esperar_sin_trabajo(std::chrono::seconds(5)));
}

TEST_F(Despacho, ElTextoDeErrorDelComandoLlegaIntacto) {
  // The command's own text reaches the caller unchanged, quotes and accents included.
  EXPECT_EQ(llamar("prueba_falla", Json::object()).error(),
            "identificador de adjunto inválido: \"x\"");
}

// A body that throws answers an error, however it runs, and the process and the pool go
// on serving: thrown out of a pool thread it would have ended the program.
TEST_F(Despacho, UnCuerpoQueLanzaRespondeUnError) {
  // Inline, task and agent commands are all covered, since each kind reaches the catch on a
  // different thread.
  const std::pair<std::string_view, std::string_view> casos[] = {
      {"prueba_sin_memoria_tarea", "memoria_insuficiente"},
      {"prueba_sin_memoria", "memoria_insuficiente"},
      {"prueba_excepcion_tarea", "falla_interna"},
      {"prueba_excepcion_agente", "falla_interna"},
      {"prueba_otra_cosa", "falla_interna"},
  };
  // Two rounds show that a pool thread whose body threw goes on taking work.
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (const auto& [nombre, codigo] : casos) {
      auto r = llamar(nombre, Json::object());
      ASSERT_FALSE(r.ok()) << nombre;
      EXPECT_EQ(r.error(), codigo) << nombre;
    }
  }
  // An ordinary task still runs after the throwing ones.
  auto r = llamar("prueba_tarea", {{"sql", "x"}, {"params", Json::array()}});
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ((*r)["n"], 0);
}

TEST_F(Despacho, NombresQueNoCoinciden) {
  // Case changes, leading or trailing spaces, extra or missing letters and the empty name all fail
  // exact matching.
  for (const char* nombre :
       {"zelto_Diagnostico", "ZELTO_DIAGNOSTICO", " zelto_diagnostico", "zelto_diagnostico ",
        "zelto_diagnosticos", "zelto_diagnostic", "", "zelto_ia_estados", "zelto_ia"}) {
    std::promise<Respuesta> p;
    invocar(ctx, nombre, Json::object(), false, [&p](Respuesta r) { p.set_value(std::move(r)); });
    auto r = p.get_future().get();
    ASSERT_FALSE(r) << nombre;
    // With no plug-ins in ctx, each miss reads "Command <name> not found".
    EXPECT_EQ(r.error(), std::string("Command ") + nombre + " not found");
  }
}

TEST_F(Despacho, FormaDeTextoDelPuente) {
  auto por_texto = [&](std::string_view nombre, std::string_view args) {
    std::promise<RespuestaTexto> p;
    invocar_texto(ctx, nombre, args, false, [&p](RespuestaTexto r) { p.set_value(std::move(r)); });
    return p.get_future().get();
  };
  // invocar_texto runs against the build's own table, not kTabla.
  auto r = por_texto("zelto_diagnostico", "{}");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.json, "\"\"");  // no log folder in this process: the empty report
  // Truncated argument text is refused before dispatch.
  r = por_texto("zelto_bitacora_anotar", R"({"area":"x","mensaje":)");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.json, "\"invalid args: the arguments are not valid JSON\"");
  r = por_texto("zelto_bitacora_anotar", R"({"area":"x"})");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(
      r.json,
      "\"invalid args `mensaje` for command `zelto_bitacora_anotar`: command zelto_bitacora_anotar "
      "missing required key mensaje\"");
  // One byte over kMaximoArgumentos is refused before parsing; the exact text is checked in
  // PasanPorLasMismasGuardas.
  r = por_texto("zelto_bitacora_anotar", std::string(kMaximoArgumentos + 1, ' '));
  EXPECT_FALSE(r.ok);
  // 100000 nested brackets inside an otherwise valid object trip the depth check.
  std::string hondo = R"({"area":"x","mensaje":"y","otra":)" + std::string(100000, '[') +
                      std::string(100000, ']') + "}";
  r = por_texto("zelto_bitacora_anotar", hondo);
  EXPECT_EQ(r.json, "\"invalid args: the arguments are nested too deeply\"");
  std::string llano = R"({"area":"[[[[","mensaje":")" + std::string(1000, '[') + R"("})";
  // Brackets inside strings add no depth, so this text is accepted.
  EXPECT_TRUE(por_texto("zelto_bitacora_anotar", llano).ok) << "brackets inside texts do not count";
  r = por_texto("nada", "{}");
  EXPECT_EQ(r.json, "\"Command nada not found\"");
  // A text with non-ASCII letters and escaped quotes decodes, and the command answers null.
  r = por_texto("zelto_bitacora_anotar", R"({"area":"a","mensaje":"ñandú \"x\""})");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.json, "null");
}

// The window's plug-ins over stand-ins for the updater and the restart.
class DespachoComplementos : public Despacho {
 protected:
  DespachoComplementos() {
    // Records each limit it is passed.
    complementos.comprobar = [this](std::chrono::milliseconds limite) -> Resultado<Json> {
      limites.push_back(limite.count());
      return Json(nullptr);
    };
    // Records the version and reports one progress event before returning, so the event is emitted
    // within the call.
    complementos.instalar = [this](std::string_view version,
                                   std::function<void(Json)> progreso) -> Hecho {
      instaladas.emplace_back(version);
      progreso(Json{{"event", "Finished"}});
      return hecho();
    };
    // Guarded by a mutex because emitir may be called from any thread, here from a pool thread.
    complementos.emitir = [this](std::string nombre, std::string json) {
      std::lock_guard<std::mutex> l(mutex);
      eventos.push_back(nombre + " " + json);
    };
    complementos.reiniciar = [this] { ++reinicios; };
    // Putting the plug-ins into the context is what lets "plugin:" names match at all.
    ctx.complementos = &complementos;
  }
  RespuestaTexto por_texto(std::string_view nombre, std::string_view args) {
    std::promise<RespuestaTexto> p;
    invocar_texto(ctx, nombre, args, false, [&p](RespuestaTexto r) { p.set_value(std::move(r)); });
    return p.get_future().get();
  }
  Complementos complementos;
  std::mutex mutex;
  std::vector<long> limites;
  std::vector<std::string> instaladas, eventos;
  int reinicios = 0;
};

TEST_F(DespachoComplementos, PasanPorLasMismasGuardas) {
  // Deep, oversized and malformed argument text for every plug-in, each refused before any body
  // runs.
  const std::string hondo = std::string(100000, '[') + std::string(100000, ']');
  const std::string grande(kMaximoArgumentos + 1, ' ');
  for (const char* nombre :
       {"plugin:updater|check", "plugin:updater|download_and_install", "plugin:process|restart"}) {
    EXPECT_EQ(por_texto(nombre, R"({"timeout":)" + hondo + "}").json,
              "\"invalid args: the arguments are nested too deeply\"")
        << nombre;
    EXPECT_EQ(por_texto(nombre, grande).json,
              "\"invalid args: the arguments are larger than 67108864 bytes\"")
        << nombre;
    EXPECT_EQ(por_texto(nombre, "{").json, "\"invalid args: the arguments are not valid JSON\"")
        << nombre;
  }
  EXPECT_TRUE(limites.empty());
  EXPECT_TRUE(instaladas.empty());
  EXPECT_EQ(reinicios, 0);
  // version alone fails on canal, the next key read, before the install runs.
  EXPECT_EQ(por_texto("plugin:updater|download_and_install", R"({"version":"9.9.9"})").json,
            "\"invalid args `canal` for command `plugin:updater|download_and_install`: command "
            "plugin:updater|download_and_install missing required key canal\"");
  EXPECT_TRUE(instaladas.empty());
}

TEST_F(DespachoComplementos, CadaUnoHaceLoSuyo) {
  // An explicit timeout is passed through, and a call without one uses the default, so the
  // recorded limits are 5000 then 30000.
  auto r = por_texto("plugin:updater|check", R"({"timeout":5000})");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.json, "null");
  EXPECT_TRUE(por_texto("plugin:updater|check", "{}").ok);
  EXPECT_EQ(limites, (std::vector<long>{5000, 30000}));

  r = por_texto("plugin:updater|download_and_install", R"({"version":"9.9.9","canal":"c-1"})");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(instaladas, std::vector<std::string>{"9.9.9"});
  // The progress event arrives as JSON text under the channel name c-1 that the page chose.
  EXPECT_EQ(eventos, std::vector<std::string>{R"(c-1 {"event":"Finished"})"});

  EXPECT_EQ(por_texto("plugin:process|restart", "{}").json, "null");
  EXPECT_EQ(reinicios, 1);
}

TEST_F(DespachoComplementos, SoloLosPermitidos) {
  // Names missing from the permission list, including a case change and the bare prefix, all get
  // "not allowed".
  for (const char* nombre : {"plugin:updater|install", "plugin:updater|download",
                             "plugin:shell|open", "plugin:updater|Check", "plugin:"}) {
    EXPECT_EQ(por_texto(nombre, "{}").json, "\"" + std::string(nombre) + " not allowed\"")
        << nombre;
  }
  // Without the window's plug-ins (the test host) the names are simply unknown.
  ctx.complementos = nullptr;
  EXPECT_EQ(por_texto("plugin:updater|check", "{}").json,
            "\"Command plugin:updater|check not found\"");
  EXPECT_TRUE(limites.empty());
}

// Every permission names a plug-in with a handler, and every handler is permitted.
TEST(Complementos, LosPermisosSonLosQueTienenManejador) {
  std::vector<std::string> manejados;
  // The plug-in table and the configured permissions are compared as sorted lists, so each name on
  // one side must appear exactly on the other.
  for (const Comando& c : tabla_de_complementos()) manejados.emplace_back(c.nombre);
  auto permisos = config::permisos();
  std::sort(manejados.begin(), manejados.end());
  std::sort(permisos.begin(), permisos.end());
  EXPECT_EQ(permisos, manejados);
}

TEST(TextoJson, BytesQueNoSonUtf8NoRompenLaRespuesta) {
  // The lone 0xFF byte becomes U+FFFD, encoded EF BF BD, and the letters around it stay.
  EXPECT_EQ(a_texto_json(Json(std::string("a\xff"
                                          "b"))),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

// A text given as its bytes is the same value as any other text: its JSON text, made when
// asked for, is the JSON writer's; and its bytes live as long as the reply that holds them.
TEST(TextoJson, UnTextoDadoTalCualEsElMismoValor) {
  // Quotes, a newline, a tab and a control byte all need escaping in JSON text.
  const std::string texto = "línea 1,\"cita\"\n\tfin \x01";
  auto dueno = std::make_shared<std::string>(texto);
  // Watches the owner without keeping it alive.
  std::weak_ptr<std::string> visto = dueno;
  std::optional<Respuesta> r = Respuesta::de_texto(dueno, *dueno);
  // Drops the test's own reference, leaving the reply as the only holder.
  dueno.reset();
  ASSERT_TRUE(r->texto_tal_cual());
  EXPECT_EQ(*r->texto_tal_cual(), texto);
  EXPECT_EQ(r->texto(), a_texto_json(Json(texto)));
  // Dereferencing builds a JSON string from the bytes; nothing is parsed.
  EXPECT_EQ(**r, Json(texto));
  EXPECT_EQ(std::move(*r).texto(), a_texto_json(Json(texto)));
  // Taking the text from a tal cual reply copies it, so the reply still holds its owner.
  EXPECT_FALSE(visto.expired());
  r.reset();
  // Destroying the reply releases the owner.
  EXPECT_TRUE(visto.expired());
  // A reply made from JSON text has no tal cual bytes.
  EXPECT_FALSE(Respuesta::en_texto("\"a\"").texto_tal_cual());
}

}  // namespace
}  // namespace zelto
