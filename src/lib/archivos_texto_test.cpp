// Exporting text (the byte-order mark and the save dialog's filter) and importing a
// chosen text file (its size limit, its encodings and its name).
#include <sys/stat.h>

#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;

// The read limit for zelto_leer_texto: LeerTextoConLimite expects a file of exactly this many
// bytes to be read whole, and one byte more to be refused with "archivo_grande".
constexpr std::size_t k5MiB = 5u * 1024u * 1024u;
// The UTF-8 byte-order mark. In these cases export writes it only before CSV contents with a
// lowercase extension, and import drops only the first one.
const std::string kMarca = "\xEF\xBB\xBF";

// A statement line with a hundred accented letters, then `final`.
std::string con_acentos(const std::string& final) {
  // The hundred multi-byte letters make the text almost all valid UTF-8, so the test can check
  // that one stray byte at the end changes only that byte and keeps the letters as they are.
  std::string s = "fecha,detalle\n2024-01-02,";
  for (int i = 0; i < 100; ++i) s += "ó";
  return s + final + "\n";
}

// Adds nothing to dobles::Banco. That base provides raiz, dialogos, llamar, leer, escribir and
// esperar_guardar.
class ArchivosTexto : public dobles::Banco {};

// Only these two commands are checked: both must run as Ejecucion::tarea, and the other entries of
// the table are left alone.
TEST_F(ArchivosTexto, ComoCorreCadaComando) {
  for (const Comando& c : tabla_de_comandos()) {
    if (c.nombre == "zelto_exportar" || c.nombre == "zelto_leer_texto") {
      EXPECT_EQ(c.ejecucion, Ejecucion::tarea) << c.nombre;
    }
  }
}

// The cases show the rules: a name without an extension gets csv and the mark; the last dot
// decides the extension, as in "informe.2024.csv"; a trailing dot gives an empty filter name and
// extension, and the contents are written unchanged.
TEST_F(ArchivosTexto, Exportar) {
  struct Caso {
    std::string nombre, contenido;
    std::string filtro;  // name of the one filter; it lists the extension alone
    std::string extension;
    std::string bytes;
  } casos[] = {
      {"informe.csv", "a,ñ\n", "CSV", "csv", kMarca + "a,ñ\n"},
      {"informe.txt", "a,ñ\n", "TXT", "txt", "a,ñ\n"},
      {"informe.CSV", "a", "CSV", "CSV", "a"},
      {"informe", "a", "CSV", "csv", kMarca + "a"},
      {"informe.2024.csv", "", "CSV", "csv", kMarca},
      {"vacío.txt", "", "TXT", "txt", ""},
      {"raro.", "x", "", "", "x"},
  };
  for (const auto& c : casos) {
    // The target is removed each round, so leer sees only this round's bytes and not a longer file
    // left by an earlier case.
    fs::path destino = raiz / "exportado";
    fs::remove(destino);
    // Queues the path that the next dialog returns as if the person had chosen it.
    dialogos.responder(destino);
    auto r = llamar("zelto_exportar", {{"nombre", c.nombre}, {"contenido", c.contenido}});
    ASSERT_TRUE(r) << c.nombre << ": " << r.error();
    EXPECT_EQ(*r, true);
    EXPECT_EQ(leer(destino), c.bytes) << c.nombre;
    // A one-element list means the filter lists the extension and nothing else.
    EXPECT_EQ(esperar_guardar(c.nombre, c.filtro), std::vector<std::string>{c.extension})
        << c.nombre;
  }
}

TEST_F(ArchivosTexto, ExportarCanceladoOFallido) {
  // No answer is queued here, so the dialog counts as cancelled: the command answers false instead
  // of an error.
  EXPECT_EQ(*llamar("zelto_exportar", {{"nombre", "a.csv"}, {"contenido", "x"}}), false);
  // A target under a missing folder makes the write fail, and the system's error text is passed
  // through as the error.
  dialogos.responder(raiz / "falta" / "a.csv");
  EXPECT_EQ(llamar("zelto_exportar", {{"nombre", "a.csv"}, {"contenido", "x"}}).error(),
            "No such file or directory (os error 2)");
  // With a key missing, the error is the full rejection text built by Argumentos::rechazo.
  EXPECT_EQ(llamar("zelto_exportar", {{"nombre", "a.csv"}}).error(),
            "invalid args `contenido` for command `zelto_exportar`: command zelto_exportar missing "
            "required key "
            "contenido");
}

TEST_F(ArchivosTexto, LeerTextoSegunSuCodificacion) {
  struct Caso {
    const char* que;
    // Cases whose bytes contain zero bytes (the UTF-16 ones) are built with an explicit length,
    // because a plain literal would stop at the first zero byte.
    std::string bytes, texto;
  } casos[] = {
      {"utf-8", "fecha,monto\n2024-01-02,ñandú\n", "fecha,monto\n2024-01-02,ñandú\n"},
      {"utf-8 con marca", kMarca + "a,b", "a,b"},
      {"solo la primera marca", kMarca + kMarca + "a", kMarca + "a"},
      {"un byte E9", "\xE9", "é"},
      {"utf-8 salvo un byte", "ñ,\xF1", "ñ,ñ"},
      {"0x80-0x9F como 1252", "\x80\x9F", "€Ÿ"},
      {"los bytes que 1252 no define, como latin-1", "\x81\x9D", "\xC2\x81\xC2\x9D"},
      // The mark says UTF-8: a stray byte after it is its Windows-1252 character.
      {"marca y un byte suelto", "\xEF\xBB\xBF\xFF", "ÿ"},
      {"utf-16 le con marca",
       std::string("\xFF\xFE"
                   "a\0,\0\xF1\0\n\0",
                   10),
       "a,ñ\n"},
      {"utf-16 be con marca", std::string("\xFE\xFF\0a\0,\0\xF1\0\n", 10), "a,ñ\n"},
      {"utf-8 con un byte suelto entre muchos acentos", con_acentos("\xE9"), con_acentos("é")},
      {"vacío", "", ""},
  };
  for (const auto& c : casos) {
    // Each round overwrites the same file. The answer pairs the file's name (not its path) with
    // the decoded text.
    dialogos.responder(escribir(raiz / "extracto.csv", c.bytes));
    auto r = llamar("zelto_leer_texto");
    ASSERT_TRUE(r) << c.que << ": " << r.error();
    EXPECT_EQ(*r, Json::array({"extracto.csv", c.texto})) << c.que;
  }
  // The open dialog is expected to ask for no save, with one filter named CSV that lists both csv
  // and txt.
  auto pedido = dialogos.pedidos().back();
  EXPECT_FALSE(pedido.guardar);
  EXPECT_EQ(pedido.filtro->nombre, "CSV");
  EXPECT_EQ(pedido.filtro->extensiones, (std::vector<std::string>{"csv", "txt"}));
}

TEST_F(ArchivosTexto, LeerTextoConLimite) {
  dialogos.responder(escribir(raiz / "justo.txt", std::string(k5MiB, 'a')));
  auto r = llamar("zelto_leer_texto");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)[1].get<std::string>().size(), k5MiB);
  dialogos.responder(escribir(raiz / "mayor.txt", std::string(k5MiB + 1, 'a')));
  EXPECT_EQ(llamar("zelto_leer_texto").error(), "archivo_grande");
  // Neither a FIFO nor an endless device may hang the command or fill memory.
  ASSERT_EQ(::mkfifo((raiz / "tubo.csv").c_str(), 0600), 0);
  for (fs::path p : {raiz / "tubo.csv", fs::path("/dev/zero"), fs::path("/dev/urandom"), raiz}) {
    dialogos.responder(p);
    EXPECT_EQ(llamar("zelto_leer_texto").error(), "archivo_no_valido") << p;
  }
  dialogos.responder(raiz / "no-existe.csv");
  EXPECT_EQ(llamar("zelto_leer_texto").error(), "No such file or directory (os error 2)");
  fs::path cerrado = escribir(raiz / "cerrado.csv", "x");
  // The root user ignores permission bits, so under euid 0 the refused read cannot be checked.
  fs::permissions(cerrado, fs::perms::none);
  if (::geteuid() != 0) {
    dialogos.responder(cerrado);
    EXPECT_EQ(llamar("zelto_leer_texto").error(), "Permission denied (os error 13)");
  }
}

TEST_F(ArchivosTexto, LeerTextoCanceladoYNombre) {
  // With no answer queued, a cancelled open answers null, not an error.
  EXPECT_TRUE(llamar("zelto_leer_texto")->is_null());
  // A name that is not valid UTF-8 still succeeds: the invalid byte comes back replaced by the
  // three-byte sequence expected below.
  dialogos.responder(escribir(raiz / "banco\xff.csv", "x"));
  auto r = llamar("zelto_leer_texto");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)[0], "banco\xEF\xBF\xBD.csv") << "un nombre sin forma de texto";
}

}  // namespace
}  // namespace zelto
