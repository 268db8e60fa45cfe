// The journal's export of one currency over a period: its text for the page, and the
// file written here, so that a long journal's text never crosses to the page and back.
#include <chrono>
#include <memory>

#include "base/base.h"
#include "base/libro_diario.h"
#include "base/pasarela.h"
#include "base/valores.h"
#include "src/lib/comandos.h"

namespace zelto {

namespace {

// The currency and the first and last day, as texts the reading only compares: any text
// is a period, perhaps one without entries.
Resultado<PeriodoDiario> periodo_de(const Argumentos& a) {
  ZELTO_TOMAR(moneda, a.texto("moneda"));
  ZELTO_TOMAR(desde, a.texto("desde"));
  ZELTO_TOMAR(hasta, a.texto("hasta"));
  return PeriodoDiario{std::move(moneda), std::move(desde), std::move(hasta)};
}

}  // namespace

Respuesta comando_libro_diario(Contexto& c, const Argumentos& a) {
  ZELTO_TOMAR(periodo, periodo_de(a));
  ZELTO_TOMAR(base, c.estado.conexion_base());
  // Counted from the call's arrival, as any read of the page; bounded as any reply.
  ZELTO_TOMAR(texto,
              escribir_libro_diario(*base, periodo, limites_de_lectura().bytes, a.llegada()));
  if (texto.largo_en_json() > limites_de_lectura().bytes)
    return fallo("respuesta_demasiado_grande");
  // Handed over as it was written: its JSON text is made only by a bridge that needs it.
  auto dueno = std::make_shared<TextoDiario>(std::move(texto));
  const std::string_view vista = dueno->vista();
  return Respuesta::de_texto(std::move(dueno), vista);
}

// The books are checked before the dialog, but no handle is held while the person looks
// at it: erasing the books waits for every holder, and the dialog may stay open. The read
// begins once a file is chosen, with a read's whole time, and its text (held whole until
// it is written) is bounded as a reply is.
Respuesta comando_exportar_libro_diario(Contexto& c, const Argumentos& a) {
  ZELTO_TOMAR(nombre, a.texto("nombre"));
  ZELTO_TOMAR(periodo, periodo_de(a));
  if (auto antes = c.estado.conexion_base(); !antes) return antes.fallo();
  TextoDiario texto;
  return exportar_con_dialogo(
      c, nombre, [&](std::string_view marca) -> Resultado<std::string_view> {
        ZELTO_TOMAR(base, c.estado.conexion_base());
        ZELTO_TOMAR(escrito, escribir_libro_diario(*base, periodo, limites_de_lectura().bytes,
                                                   std::chrono::steady_clock::now(), marca));
        texto = std::move(escrito);
        return texto.vista();
      });
}

}  // namespace zelto
