// Outcome classification: the run's flags and exit first, then the agents' own words
// in English or Spanish, in any letter case, the earliest family winning.
#include "src/ia/clasificacion.h"

#include <gtest/gtest.h>

namespace zelto::ia {
namespace {

SalidaAgente salio(int codigo, std::string salida = "", std::string errores = "") {
  SalidaAgente s;
  s.codigo_salida = codigo;
  s.salida = std::move(salida);
  s.errores = std::move(errores);
  return s;
}

TEST(Clasificacion, PrimeroLasBanderasDeLaCorrida) {
  SalidaAgente agotada = salio(0, "Hola");
  agotada.codigo_salida.reset();
  agotada.agotado = true;
  agotada.cancelado = true;  // never both, but the time-out is read first
  EXPECT_EQ(clasificar_fallo(agotada, "una respuesta"), "sin_respuesta");
  SalidaAgente cancelada;
  cancelada.cancelado = true;
  cancelada.errores = "rate limit";
  EXPECT_EQ(clasificar_fallo(cancelada, "una respuesta"), "cancelado");
  SalidaAgente sin_arrancar;
  sin_arrancar.error_proceso = "No such file or directory (os error 2)";
  EXPECT_EQ(clasificar_fallo(sin_arrancar, "session expired"), "inservible");
}

TEST(Clasificacion, FrasesDeLosAgentes) {
  struct Caso {
    int codigo;
    std::string respuesta, salida, errores;
    std::string_view estado;
  } casos[] = {
      {0, "Tus gastos de marzo suman ₡120 000.", "", "rate limit",
       "disponible"},                             // the streams are not read
      {0, " \t\n\u3000", "", "", "inservible"},   // blanks only are no answer
      {1, "Listo.", "", "", "inservible"},        // no clean exit, no answer
      {2, "quota exceeded", "", "", "sin_plan"},  // the answer is searched too
      {1, "", "", "Error: 429 Too Many Requests; not logged in", "ocupado"},
      {1, "", "token expired", "usage limit reached", "vencido"},
      {1, "", "Your subscription does not include this. Please log in", "", "sin_plan"},
      {1, "", "SESIÓN VENCIDA", "", "vencido"},
      {1, "", "", "Límite de uso alcanzado", "sin_plan"},
      {1, "", "SIN SESION", "", "sin_sesion"},
      {1, "", "", "Sin sesión activa", "sin_sesion"},
      {1, "", "código 14290", "", "ocupado"},
      {1, "", "please login first", "", "sin_sesion"},
      {1, "", "You are logged in.", "", "inservible"},
      {1, "", "", "Invalid API key · Please run /login", "sin_sesion"},
      {1, "", "", "API Error: 401 {\"type\":\"authentication_error\"} Unauthorized", "sin_sesion"},
      {1, "", "", "Credit balance is too low", "sin_plan"},
      {1, "", "stream error: server is overloaded, try again later", "", "ocupado"},
      {1, "", "", "OAuth token has expired. Please obtain a new token", "vencido"},
      {1, "", "", "El token ha expirado",
       "inservible"},  // "token expirad…" needs the words together
      {1, "", "", "token expirado", "vencido"},
      {1, "", "", "", "inservible"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(clasificar_fallo(salio(c.codigo, c.salida, c.errores), c.respuesta), c.estado)
        << c.respuesta << "|" << c.salida << "|" << c.errores;
  SalidaAgente sin_codigo;
  sin_codigo.codigo_salida.reset();
  EXPECT_EQ(clasificar_fallo(sin_codigo, ""), "inservible");
}

TEST(Clasificacion, LosTextosSeUnenConSaltos) {
  // Words split across the answer and the streams never join into a phrase.
  EXPECT_EQ(clasificar_fallo(salio(1, "expired", "x"), "session"), "inservible");
  EXPECT_EQ(clasificar_fallo(salio(1, "", ""), "rate"), "inservible");
}

TEST(Minusculas, TodaLaTablaDeUnicode) {
  struct Caso {
    std::string entrada, salida;
  } casos[] = {
      {"SESIÓN LÍMITE Ñandú", "sesión límite ñandú"},
      {"ΣΟΦΊΑ", "σοφία"},
      {"İstanbul", "i\xCC\x87stanbul"},  // the one mapping to two characters
      {"ДОБРО", "добро"},
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},  // U+10400 → U+10428
      {"ẞ", "ß"},
      {"ABC xyz 123", "abc xyz 123"},
  };
  for (const auto& c : casos) EXPECT_EQ(minusculas(c.entrada), c.salida) << c.entrada;
}

TEST(CoincidePatron, PorPuntosDeCodigoYNuncaPorBytes) {
  EXPECT_TRUE(coincide_patron("la sesión ha vencido", "sesi[oó]n (ha )?(expirad|vencid)"));
  EXPECT_TRUE(coincide_patron("sesion vencida", "sesi[oó]n (ha )?(expirad|vencid)"));
  // "[oó]" is one character: "ó" is not matched by its first byte plus junk.
  EXPECT_FALSE(coincide_patron("sesi\xC3n vencida", "sesi[oó]n vencid"));
  EXPECT_TRUE(coincide_patron("please log in", "log ?in"));
  EXPECT_FALSE(coincide_patron("cualquier cosa", "(sin cerrar"));
}

}  // namespace
}  // namespace zelto::ia
