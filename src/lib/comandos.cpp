// The command table: every name the page may call, how it runs and its body.
#include "src/lib/comandos.h"

#include <array>

namespace zelto {

namespace {
constexpr auto en_linea = Ejecucion::en_linea;

constexpr std::array kComandos{
    Comando{"zelto_bitacora_anotar", en_linea, &comando_bitacora_anotar},
    Comando{"zelto_diagnostico", en_linea, &comando_diagnostico},
};
}  // namespace

std::span<const Comando> tabla_de_comandos() { return kComandos; }

}  // namespace zelto
