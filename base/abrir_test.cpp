// Opening the books: new and existing files, the key check, the key's form, the
// connection settings and the schema version the open leaves.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "base/base.h"
#include "base/esquema/esquema.h"
#include "base/migraciones.h"
#include "base/pruebas/libros.h"

namespace zelto {
namespace {

using prueba::Carpeta;

TEST(AbrirBase, ArchivoNuevoQuedaEnLaUltimaVersionConSusAjustes) {
  Carpeta c;
  // Neither folder above the file exists yet: abrir_base makes the parent path with
  // create_directories before the engine is asked to create the file.
  auto ruta = c / "sub" / "carpeta" / "zelto.db";
  auto base = prueba::abrir(ruta);
  ASSERT_TRUE(base);
  EXPECT_EQ(base->ruta, ruta);
  EXPECT_TRUE(std::filesystem::exists(ruta));
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  // These read back what abrir_base set. journal_mode answers the text "wal" while the others
  // answer integers: synchronous 2 is FULL, busy_timeout counts milliseconds, and a negative
  // cache_size counts KiB, here 16384 KiB or 16 MiB of decrypted pages.
  EXPECT_EQ(prueba::valor(*base, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(prueba::valor(*base, "PRAGMA foreign_keys"), 1);
  EXPECT_EQ(prueba::valor(*base, "PRAGMA synchronous"), 2);  // FULL
  EXPECT_EQ(prueba::valor(*base, "PRAGMA busy_timeout"), 5000);
  EXPECT_EQ(prueba::valor(*base, "PRAGMA cache_size"), -16384);  // KiB
  EXPECT_EQ(prueba::valor(*base, "PRAGMA recursive_triggers"), 1);
  // The planner knows the seeded chart from the start.
  EXPECT_EQ(
      prueba::valor(
          *base,
          "SELECT stat FROM sqlite_stat1 WHERE idx = 'sqlite_autoindex_zelto_cuentas_contables_1'"),
      "62 1");
  // New books record every built-in migration, in order, each stamped in UTC with
  // milliseconds and a trailing Z: 2024-01-15T10:20:30.123Z
  auto registro = prueba::filas(
      *base, "SELECT version, nombre, aplicada FROM zelto_migraciones ORDER BY version");
  // The log has one row per entry of migraciones(). Since the rows come ordered by version, row i
  // must name entry i.
  ASSERT_EQ(registro.size(), migraciones().size());
  for (std::size_t i = 0; i < registro.size(); ++i) {
    EXPECT_EQ(registro[i][0], migraciones()[i].version);
    EXPECT_EQ(registro[i][1], std::string(migraciones()[i].nombre));
    std::string aplicada = registro[i][2];
    // The stamp has the fixed form YYYY-MM-DDTHH:MM:SS.mmmZ. That is 10 characters of date, the T,
    // 8 of time, a point, 3 of milliseconds and the Z: 10 + 1 + 8 + 1 + 3 + 1 = 24.
    EXPECT_EQ(aplicada.size(), 24u) << aplicada;
    EXPECT_EQ(aplicada.back(), 'Z');
  }
  EXPECT_TRUE(prueba::invariantes(*base));
}

TEST(AbrirBase, ElArchivoQuedaCifrado) {
  Carpeta c;
  auto ruta = c / "zelto.db";
  {
    // Leaving this scope drops the last holder of the books. The last connection to close folds
    // the log back into the main file, so the bytes read below include the inserted row.
    auto base = prueba::abrir(ruta);
    ASSERT_TRUE(base);
    // prueba::lote answers an empty text when the batch committed, and otherwise the words of its
    // failure.
    ASSERT_EQ(prueba::lote(*base, {"INSERT INTO zelto_ajustes (clave, valor) VALUES ('marca', "
                                   "'texto-que-no-debe-verse')"}),
              "");
  }
  std::string bytes = prueba::leer_archivo(ruta);
  // Every unencrypted database file starts with the header text "SQLite format 3". Its absence
  // shows the first page is encrypted too.
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("texto-que-no-debe-verse"), std::string::npos);
  EXPECT_EQ(bytes.find("zelto_ajustes"), std::string::npos);
}

TEST(AbrirBase, ReabrirConLaMismaClaveNoAplicaNada) {
  Carpeta c;
  auto ruta = c / "zelto.db";
  { ASSERT_TRUE(prueba::abrir(ruta)); }
  auto base = prueba::abrir(ruta);
  ASSERT_TRUE(base);
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  // The log holds as many rows as the known version. A second open that recorded a migration again
  // would have added rows.
  EXPECT_EQ(prueba::valor(*base, "SELECT count(*) FROM zelto_migraciones"), version_conocida());
  // A key in upper-case digits is the same key.
  base.reset();
  std::string mayus(prueba::kClave);
  for (char& ch : mayus) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(prueba::abrir(ruta, mayus));
}

TEST(AbrirBase, LaClaveSinLaFormaEsperadaSeRechazaAntesDeTocarElArchivo) {
  const std::string bien(prueba::kClave);
  // The keys tried are: one digit short (63), one digit over (65), a non-hex first digit, the
  // empty text, and 62 digits followed by a single and a double quote, which would close the
  // raw-key literal and its string.
  const std::vector<std::string> claves = {
      bien.substr(0, 63), bien + "0", "g" + bien.substr(1), "", bien.substr(0, 62) + "'\"",
  };
  for (const auto& clave : claves) {
    Carpeta c;
    // abrir_base tests the form right after making the folder and before abrir_conexion, so none
    // of these texts is ever spliced into the raw-key statement.
    auto r = abrir_base(c / "zelto.db", clave);
    ASSERT_FALSE(r.ok()) << clave;
    EXPECT_EQ(r.error(), "la clave de la base no tiene la forma esperada") << clave;
    // The engine created the empty file on open, but wrote nothing into it.
    EXPECT_EQ(prueba::leer_archivo(c / "zelto.db"), "") << clave;
  }
}

// Files that are not these books under this key: each is refused and left as it was.
TEST(AbrirBase, ArchivosQueNoAbrenConLaClaveQuedanIntactos) {
  struct Caso {
    const char* nombre;
    std::function<void(const std::filesystem::path&)> preparar;
  };
  const std::vector<Caso> casos = {
      {"otra clave",
       [](const auto& ruta) { ASSERT_TRUE(prueba::abrir(ruta, prueba::kOtraClave)); }},
      {"SQLite sin cifrar",
       [](const auto& ruta) {
         prueba::ejecutar_archivo(ruta, "", "CREATE TABLE t(x); INSERT INTO t VALUES (1);");
       }},
      {"bytes al azar",
       [](const auto& ruta) {
         std::string azar;
         // The 8192 bytes come from a fixed formula and are the same on every run. Each is below
         // 251: i = 0 gives 13, and i = 1 gives (7919 + 13) % 251 = 151.
         for (int i = 0; i < 8192; ++i) azar += static_cast<char>((i * 7919 + 13) % 251);
         prueba::escribir_archivo(ruta, azar);
       }},
      {"base cortada a media primera página",
       [](const auto& ruta) {
         { ASSERT_TRUE(prueba::abrir(ruta)); }
         prueba::escribir_archivo(ruta, prueba::leer_archivo(ruta).substr(0, 1000));
       }},
  };
  for (const auto& caso : casos) {
    Carpeta c;
    auto ruta = c / "zelto.db";
    caso.preparar(ruta);
    // The file is read after preparar, so the comparison below sees only what the refused open
    // changed.
    const std::string antes = prueba::leer_archivo(ruta);
    auto r = abrir_base(ruta, prueba::kClave);
    ASSERT_FALSE(r.ok()) << caso.nombre;
    EXPECT_EQ(r.error(), "la base no abre con esta clave") << caso.nombre;
    EXPECT_EQ(prueba::leer_archivo(ruta), antes) << caso.nombre;
  }
}

TEST(AbrirBase, BaseCortadaTrasLaPrimeraPaginaFallaSinCambiarElArchivo) {
  Carpeta c;
  auto ruta = c / "zelto.db";
  { ASSERT_TRUE(prueba::abrir(ruta)); }
  std::string entera = prueba::leer_archivo(ruta);
  ASSERT_GT(entera.size(), 3u * 4096);
  // With the first page intact the key check can pass, so the open fails at a later step that
  // needs the missing pages.
  prueba::escribir_archivo(ruta, entera.substr(0, 2 * 4096));
  const std::string antes = prueba::leer_archivo(ruta);
  auto r = abrir_base(ruta, prueba::kClave);
  ASSERT_FALSE(r.ok());
  // Which step fails depends on where the missing pages are first needed, so only that there are
  // some words is checked.
  EXPECT_NE(r.error(), "");
  EXPECT_EQ(prueba::leer_archivo(ruta), antes);
}

TEST(AbrirBase, UnaBaseMasNuevaSeRechazaSinCambiarNada) {
  Carpeta c;
  auto ruta = c / "zelto.db";
  {
    auto base = prueba::abrir(ruta);
    ASSERT_TRUE(base);
    prueba::ejecutar(*base,
                     "INSERT INTO zelto_migraciones (version, nombre) VALUES (99, 'futura')");
  }
  auto r = abrir_base(ruta, prueba::kClave);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "la base es de una versión más nueva de Velmar Zelto (esquema 99); esta app conoce "
            "hasta el " +
                std::to_string(version_conocida()));
  auto filas = prueba::filas_archivo(
      ruta, std::string("PRAGMA key = \"x'") + std::string(prueba::kClave) + "'\";",
      "SELECT version FROM zelto_migraciones ORDER BY version");
  // The expected log is each built-in version in order, then 99, each row a one-column array. The
  // refused open added nothing and removed nothing.
  Json versiones = Json::array();
  for (const Migracion& m : migraciones()) versiones.push_back(Json::array({m.version}));
  versiones.push_back(Json::array({99}));
  EXPECT_EQ(filas, versiones);
}

TEST(AbrirBase, RegistroDeMigracionesVacio) {
  // Without the books' tables the migrations apply; with them the books cannot be made anew,
  // and nothing changes.
  Carpeta c;
  auto sin_tablas = c / "sin.db";
  {
    auto base = prueba::abrir(sin_tablas);
    auto lista = migraciones();
    // Each migration's vuelta undoes it. Running them newest first undoes later changes before the
    // ones they rest on.
    for (auto m = lista.rbegin(); m != lista.rend(); ++m)
      prueba::ejecutar(*base, std::string(m->vuelta));
    prueba::ejecutar(*base, "DELETE FROM zelto_migraciones");
  }
  auto base = prueba::abrir(sin_tablas);
  ASSERT_TRUE(base);
  EXPECT_EQ(*version_esquema(*base), version_conocida());
  EXPECT_EQ(prueba::valor(*base, "SELECT count(*) FROM zelto_cuentas_contables"), 62);

  auto con_tablas = c / "con.db";
  {
    auto b = prueba::abrir(con_tablas);
    prueba::ejecutar(*b, "DELETE FROM zelto_migraciones");
  }
  // The empty log makes the open take these books for new ones, and the first migration stops at a
  // table that already exists.
  auto r = abrir_base(con_tablas, prueba::kClave);
  ASSERT_FALSE(r.ok());
  // rfind(text, 0) == 0 tests that the error starts with the text; the engine's message may go on
  // after it.
  EXPECT_EQ(r.error().rfind(
                "los libros nuevos no se pudieron hacer: table zelto_ajustes already exists", 0),
            0u)
      << r.error();
  const std::string clave = "PRAGMA key = \"x'" + std::string(prueba::kClave) + "'\";";
  // There are still no log rows and still the 62 accounts, so the failed migration left the books
  // as they were.
  EXPECT_EQ(prueba::filas_archivo(con_tablas, clave,
                                  "SELECT (SELECT count(*) FROM zelto_migraciones), (SELECT "
                                  "count(*) FROM zelto_cuentas_contables)"),
            Json::parse("[[0, 62]]"));
}

TEST(AbrirBase, CarpetaQueNoSePuedeCrear) {
  Carpeta c;
  // A plain file stands where the data folder's parent should be, so create_directories cannot
  // make a folder under it.
  prueba::escribir_archivo(c / "archivo", "x");
  auto r = abrir_base(c / "archivo" / "zelto.db", prueba::kClave);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().rfind("no se pudo crear la carpeta de datos: ", 0), 0u) << r.error();
}

}  // namespace
}  // namespace zelto
