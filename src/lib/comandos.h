// The bodies of the commands the dispatcher offers, one per command.
#pragma once

#include "src/lib/despacho.h"

namespace zelto {

Respuesta comando_bitacora_anotar(Contexto& contexto, const Argumentos& argumentos);
Respuesta comando_diagnostico(Contexto& contexto, const Argumentos& argumentos);

}  // namespace zelto
