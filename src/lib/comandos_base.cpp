// The database commands: opening the books at start, read queries, batches, and the
// password-protected backup and restore with their file dialogs.
#include <set>
#include <string>

#include "base/apertura.h"
#include "base/base.h"
#include "base/copias.h"
#include "base/copias_en_curso.h"
#include "base/pasarela.h"
#include "base/sentencia_in.h"
#include "src/adjuntos/adjuntos.h"
#include "src/lib/comandos.h"
#include "src/lib/prueba.h"

namespace zelto {

namespace {

const plataforma::FiltroArchivos& filtro_copias() {
  static const plataforma::FiltroArchivos f{"Velmar Zelto", {"velmarzelto"}, false};
  return f;
}

// The restore dialog also lists every file: a copy renamed by hand is still found.
const plataforma::FiltroArchivos& filtro_restaurar() {
  static const plataforma::FiltroArchivos f{"Velmar Zelto", {"velmarzelto"}, true};
  return f;
}

// The credential user: the test run's own in self-test mode, never the real one.
std::string usuario_de_la_clave() {
  if (auto u = usuario_prueba()) return *u;
  return std::string(kUsuarioClave);
}

// The receipts the books name, in the form their files are named in; a failed read
// names none, and then nothing is swept.
Resultado<std::set<std::string>> adjuntos_nombrados(Base& base) {
  // The engine's lower() folds ASCII letters alone, as the files' names are written.
  ZELTO_TOMAR(filas, ejecutar_consulta(base, "SELECT lower(id) AS id FROM zelto_adjuntos", {}));
  std::set<std::string> ids;
  for (const Json& fila : filas) {
    if (fila["id"].is_string()) ids.insert(fila["id"].get<std::string>());
  }
  return ids;
}

}  // namespace

Respuesta comando_abrir_base(Contexto& c, const Argumentos&) {
  // Never beside an erase: one sent before this open has deleted the old books first.
  const Estado::Turno turno = c.estado.turno_de_apertura();
  if (auto abierta = c.estado.conexion_base()) return apertura_ya_abierta(**abierta).json();
  Apertura a =
      abrir_con_llavero(c.servicios.llavero, c.estado.carpeta_datos(), usuario_de_la_clave());
  if (a.respuesta.ok) {
    // This process now holds the data folder, and no command has the books yet, so no
    // receipt or backup is being written: what a killed run left half-written can go, and
    // so can a receipt no row names.
    const std::filesystem::path adjuntos = c.estado.carpeta_datos() / "adjuntos";
    auto nombrados = adjuntos_nombrados(*a.base);
    barrer_adjuntos(adjuntos, nombrados ? &*nombrados : nullptr);
    barrer_copias_en_curso(c.estado.carpeta_datos());
    c.estado.poner_base(std::move(a.base));
    c.estado.poner_clave(std::move(a.clave));
  }
  return a.respuesta.json();
}

Respuesta comando_consultar(Contexto& c, const Argumentos& a) {
  ZELTO_TOMAR(sql, a.texto("sql"));
  ZELTO_TOMAR(lista, a.lista("params"));
  std::vector<Json> params(lista.begin(), lista.end());
  ZELTO_TOMAR(base, c.estado.conexion_base());
  // The rows go out as the statement writes them: a value tree of a large reply would
  // cost several times the engine's own time. The read's limit counts from the call's
  // arrival: a wait for a thread or a connection is part of it.
  ZELTO_TOMAR(texto, ejecutar_consulta_texto(*base, sql, params, a.llegada()));
  return Respuesta::en_texto(std::move(texto));
}

Respuesta comando_ejecutar(Contexto& c, const Argumentos& a) {
  ZELTO_TOMAR(valor, a.valor("lote"));
  auto lote = decodificar_lote(*valor);
  if (!lote) return a.rechazo("lote", lote.error());
  ZELTO_TOMAR(base, c.estado.base_para_escribir());
  auto hecho = ejecutar_lote(*base, *lote);
  // What the stopped statement took was freed into the heap of this worker, which the
  // next batch, on another worker, never reuses.
  if (!hecho && hecho.error() == "lote_demasiado_largo")
    c.servicios.proceso.devolver_memoria_libre();
  return hecho;
}

// The books are checked before the dialog, but no handle is held while the person
// looks at it: erasing the books waits for every holder, and the dialog may stay open.
Respuesta comando_copia_guardar(Contexto& c, const Argumentos& a) {
  ZELTO_TOMAR(contrasena, a.texto("contrasena"));
  ZELTO_TOMAR(nombre, a.texto("nombre"));
  if (auto antes = c.estado.base_para_escribir(); !antes) return antes.fallo();
  auto destino =
      c.servicios.dialogos.elegir_destino(nombre_copia_propuesto(nombre), filtro_copias());
  if (!destino) return Json(false);
  const std::filesystem::path ruta = ruta_de_copia(*destino);
  if (auto permitido = destino_permitido(c, ruta); !permitido) return permitido.fallo();
  ZELTO_TOMAR(base, c.estado.base_para_escribir());
  if (auto r = guardar_copia(*base, ruta, contrasena); !r) return r.fallo();
  return Json(true);
}

Respuesta comando_copia_restaurar(Contexto& c, const Argumentos& a) {
  ZELTO_TOMAR(contrasena, a.texto("contrasena"));
  if (auto antes = c.estado.base_para_escribir(); !antes) return antes.fallo();
  auto origen = c.servicios.dialogos.elegir_archivo(filtro_restaurar());
  if (!origen) return Json(false);
  ZELTO_TOMAR(base, c.estado.base_para_escribir());
  if (auto r = restaurar_copia(*base, *origen, contrasena); !r) return r.fallo();
  return Json(true);
}

}  // namespace zelto
