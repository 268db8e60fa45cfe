// The install progress record: one installation at a time, its phases, and what a poll
// sees of the download's file.
#include "src/ia/avance.h"

#include <gtest/gtest.h>

#include "src/ia/prueba_ia.h"

namespace zelto::ia {
namespace {

using namespace prueba;

std::string foto() {
  auto f = foto_avance();
  if (!f) return "nada";
  return f->programa + " " + std::string(texto_fase(f->fase)) + " " + std::to_string(f->hechos) +
         "/" + std::to_string(f->total) + (f->motivo.empty() ? "" : " (" + f->motivo + ")");
}

TEST(Avance, UnaInstalacionALaVezYLoQueVeCadaConsulta) {
  Carpeta c;
  EXPECT_EQ(foto(), "nada");
  marcar_preparando();  // on an empty slot: nothing
  terminar_instalacion(true);
  EXPECT_EQ(foto(), "nada");

  ASSERT_EQ(empezar_instalacion("codex"), Inicio::iniciada);
  EXPECT_EQ(foto(), "codex descargando 0/0");
  // One at a time, whichever provider; the other's request is told apart from the same's.
  EXPECT_EQ(empezar_instalacion("codex"), Inicio::ya_corre);
  EXPECT_EQ(empezar_instalacion("claude"), Inicio::otro_corre);
  EXPECT_EQ(foto(), "codex descargando 0/0");

  const fs::path archivo = c / "paquete.parcial";
  anotar_descarga(archivo, 0);
  EXPECT_EQ(foto(), "codex descargando 0/0");  // not created yet
  escribir(archivo, std::string(700, 'x'));
  EXPECT_EQ(foto(), "codex descargando 700/0");  // grows without an announced size
  anotar_descarga(archivo, 500);
  escribir(archivo, std::string(900, 'x'));
  EXPECT_EQ(foto(), "codex descargando 900/500");  // never bounded by the total

  marcar_preparando();
  EXPECT_EQ(foto(), "codex preparando 500/500");  // the file is no longer asked
  EXPECT_EQ(empezar_instalacion("codex"), Inicio::ya_corre);
  terminar_instalacion(false, "la descarga falló");
  EXPECT_EQ(foto(), "codex fallo 500/500 (la descarga falló)");
  EXPECT_EQ(foto(), "codex fallo 500/500 (la descarga falló)");  // kept for every poll

  // The next installation starts with no reason of the last one's failure, and a success
  // keeps none either.
  ASSERT_EQ(empezar_instalacion("claude"), Inicio::iniciada);
  EXPECT_EQ(foto(), "claude descargando 0/0");
  terminar_instalacion(true, "no debe quedar");
  EXPECT_EQ(foto(), "claude listo 0/0");
  ASSERT_EQ(empezar_instalacion("claude"), Inicio::iniciada);
  terminar_instalacion(false);
  EXPECT_EQ(foto(), "claude fallo 0/0");
}

TEST(Avance, ConElCandadoRotoNadaSeVeNiSeEmpieza) {
  ASSERT_EQ(empezar_instalacion("codex"), Inicio::iniciada);
  romper_avance_para_pruebas();
  EXPECT_EQ(foto(), "nada");
  EXPECT_EQ(empezar_instalacion("claude"), Inicio::candado);
  // The running installation goes on without writing.
  anotar_descarga("/tmp/x", 5);
  marcar_preparando();
  terminar_instalacion(true);
  EXPECT_EQ(foto(), "nada");
}

}  // namespace
}  // namespace zelto::ia
