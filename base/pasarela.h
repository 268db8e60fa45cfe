// The SQL gateway: read queries that answer rows as objects keyed by column name, and
// all-or-nothing batches of statements, both for SQL text that comes from the interface.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/sentencia_in.h"
#include "src/comun/json.h"
#include "src/comun/resultado.h"

namespace zelto {

struct Base;

// One statement of a batch: rows changed and the connection's latest inserted row id.
struct ResultadoSentencia {
  std::uint64_t filas;
  std::int64_t ultimo_id;
};

// What a read from the interface may take: a read still running after `tiempo` is stopped
// ("lectura_demasiado_larga"), and one whose JSON text would pass `bytes` is refused
// ("respuesta_demasiado_grande") as soon as it does. The same for every open of the
// books; the test host sets short ones for its tests.
struct LimitesLectura {
  std::chrono::milliseconds tiempo = std::chrono::minutes(1);
  std::size_t bytes = std::size_t{256} * 1024 * 1024;
};
LimitesLectura limites_de_lectura();
void poner_limites_de_lectura(const LimitesLectura& limites);

// A batch still running after this long is stopped and rolled back whole
// ("lote_demasiado_largo"), and the writer goes on with the next. Far above any real
// batch (a 500-line statement import takes some 25 ms), it is met only by one that would
// never end. The test host sets a short one for its tests.
inline constexpr std::chrono::milliseconds kLimiteDeLote = std::chrono::seconds(30);
std::chrono::milliseconds limite_de_lote();
void poner_limite_de_lote(std::chrono::milliseconds limite);

// Whether every batch is held to the rules between records before its commit: always, but
// in the benchmark, which sets the check aside a while to show what it costs beside the
// same batches checked.
bool reglas_en_los_lotes();
void poner_reglas_en_los_lotes(bool si);

// Runs one read-only statement on a read connection of its own; answers a JSON array with one
// object per row, members in ascending byte order of the column names (a later column of the same
// name wins). The read's time counts from `desde` (when it was asked for), so a wait for a
// connection is part of it.
Resultado<Json> ejecutar_consulta(
    Base& base, std::string_view sql, const std::vector<Json>& params,
    std::chrono::steady_clock::time_point desde = std::chrono::steady_clock::now());

// The same read answered as its JSON text, written straight from the statement without
// building the value: byte for byte what the value above is written as. This is the
// page's read, so the reply bound applies to it.
Resultado<std::string> ejecutar_consulta_texto(
    Base& base, std::string_view sql, const std::vector<Json>& params,
    std::chrono::steady_clock::time_point desde = std::chrono::steady_clock::now());

// Runs the statements in one transaction and answers [{filas, ultimoId}, ...], or rolls
// everything back at the first failure ("sentencia N: ...", or "lote_demasiado_largo" past
// the batch's limit, "disco_lleno" when the disk had no room for it). A commit that fails
// answers "guardado_incierto": unlike a batch rolled back, that one may be in the books;
// but one that found no room is rolled back by the engine, and answers "disco_lleno".
// Every failure is also written to the log under "escritura", with the engine's words or
// the failing statement where the answer is a code.
Resultado<Json> ejecutar_lote(Base& base, const std::vector<SentenciaIn>& lote);

}  // namespace zelto
