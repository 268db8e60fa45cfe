// The attachment commands through the command table: choosing, showing, saving and
// deleting, the order of their checks, and what the person's dialog is asked.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/clave.h"
#include "src/lib/comandos_dobles.h"

namespace zelto {
namespace {

namespace fs = std::filesystem;
using fs::path;

const std::string kClave = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
const std::string kId = "0123456789abcdef0123456789abcdef";
constexpr std::size_t k15MiB = 15u * 1024u * 1024u;

class Adjuntos : public dobles::Banco {
 protected:
  // Sets only the key, with no database opened; that is enough for every attachment command except
  // the sweep tests, which open real books.
  void abrir() { estado.poner_clave(kClave); }
  // Stores `contenido` as a chosen file named `nombre`; answers the command's reply.
  Respuesta elegir(const std::string& nombre, const std::string& contenido) {
    // `escribir` returns the path it wrote, which is queued as the dialog's next answer before the
    // command is called.
    dialogos.responder(escribir(raiz / "elegidos" / nombre, contenido));
    return llamar("zelto_adjunto_elegir");
  }
  // Books in the data folder whose rows name these receipts, closed again, so that the
  // next open is the one that sweeps.
  void nombrar_en_los_libros(const std::vector<std::string>& ids) {
    // The key goes into the keyring under the names `zelto_abrir_base` reads, so that the open
    // succeeds and the rows can be written.
    ASSERT_TRUE(llavero.escribir(std::string(kServicioClave), std::string(kUsuarioClave), kClave));
    auto r = llamar("zelto_abrir_base");
    ASSERT_TRUE(r && (*r)["ok"] == true) << (r ? r->dump() : r.error());
    for (const std::string& id : ids) {
      auto escrito = llamar(
          "zelto_ejecutar",
          {{"lote", Json::array({Json{{"sql",
                                       "INSERT INTO zelto_adjuntos (id, entidad, entidad_id, "
                                       "nombre, tipo, tamano) VALUES (?1, 'gasto', 'g-1', "
                                       "'recibo.pdf', 'application/pdf', 1)"},
                                      {"params", Json::array({id})}}})}});
      ASSERT_TRUE(escrito) << escrito.error();
    }
    // Closing the books and dropping the key makes the test's next `zelto_abrir_base` a fresh
    // open, and that open is the one that sweeps.
    estado.quitar_base();
    estado.quitar_clave();
  }
  std::size_t guardados() {
    // `directory_iterator` throws on a folder that does not exist, so a missing folder counts as
    // zero. Partial files in the folder count too.
    if (!fs::exists(datos / "adjuntos")) return 0;
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(datos / "adjuntos"), {}));
  }
};

TEST_F(Adjuntos, ComoCorreCadaComando) {
  // Looks the command up by name; a name not in the table gives an empty optional, so the
  // comparison fails instead of crashing.
  auto ejecucion = [](std::string_view nombre) {
    for (const Comando& c : tabla_de_comandos())
      if (c.nombre == nombre) return std::optional(c.ejecucion);
    return std::optional<Ejecucion>();
  };
  EXPECT_EQ(ejecucion("zelto_adjunto_elegir"), Ejecucion::tarea);
  EXPECT_EQ(ejecucion("zelto_adjunto_ver"), Ejecucion::tarea);
  EXPECT_EQ(ejecucion("zelto_adjunto_descargar"), Ejecucion::tarea);
  // Delete is the only attachment command run in line: it reads no receipt, and it shows no
  // dialog.
  EXPECT_EQ(ejecucion("zelto_adjunto_borrar"), Ejecucion::en_linea);
}

TEST_F(Adjuntos, ElegirGuardaCifradoYResponde) {
  abrir();
  auto r = elegir("recibo.pdf", "%PDF-1.4 contenido");
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(dialogos.pedidos().size(), 1u);
  auto pedido = dialogos.pedidos()[0];
  EXPECT_FALSE(pedido.guardar);
  ASSERT_TRUE(pedido.filtro);
  EXPECT_EQ(pedido.filtro->nombre, "PDF o foto");
  EXPECT_EQ(pedido.filtro->extensiones,
            (std::vector<std::string>{"pdf", "png", "jpg", "jpeg", "heic", "webp"}));

  // Pins the reply's keys and their order, as the page receives them.
  std::vector<std::string> claves;
  for (auto it = r->begin(); it != r->end(); ++it) claves.push_back(it.key());
  EXPECT_EQ(claves, (std::vector<std::string>{"id", "nombre", "tipo", "tamano"}));
  std::string id = (*r)["id"];
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ((*r)["nombre"], "recibo.pdf");
  EXPECT_EQ((*r)["tipo"], "application/pdf");
  EXPECT_EQ((*r)["tamano"], 18);
  path guardado = datos / "adjuntos" / (id + ".bin");
  EXPECT_EQ(fs::file_size(guardado), 18u + 28u);
  EXPECT_EQ(leer(guardado).find("%PDF"), std::string::npos) << "guardado en claro";
  EXPECT_EQ(*llamar("zelto_adjunto_ver", {{"id", id}}), "JVBERi0xLjQgY29udGVuaWRv");
}

TEST_F(Adjuntos, TipoPorLaExtension) {
  abrir();
  // `tipo_de` takes the text after the last full stop, or the whole name when there is none, and
  // lowercases it. So "pdf" and ".pdf" both give "pdf", "a.tar.webp" gives "webp", "recibo." gives
  // the empty text, and "recibo.pdf.exe" gives "exe".
  struct Caso {
    std::string nombre;
    std::string tipo;  // empty: refused
  } casos[] = {
      {"recibo.PDF", "application/pdf"},
      {"foto.JPG", "image/jpeg"},
      {"foto.jpeg", "image/jpeg"},
      {"a.tar.webp", "image/webp"},
      {"pdf", "application/pdf"},
      {"IMG_1.HEIC", "image/heic"},
      {"x.png", "image/png"},
      {"recibo.", ""},
      {"foto.jpe", ""},
      {"recibo.pdf.exe", ""},
      {".pdf", "application/pdf"},
  };
  for (const auto& c : casos) {
    auto r = elegir(c.nombre, "x");
    if (c.tipo.empty()) {
      EXPECT_EQ(r.error(), "archivo_no_valido") << c.nombre;
    } else {
      ASSERT_TRUE(r) << c.nombre << ": " << r.error();
      EXPECT_EQ((*r)["tipo"], c.tipo) << c.nombre;
      EXPECT_EQ((*r)["nombre"], c.nombre);
    }
  }
  // The type is judged before the file is read: an absent file of a refused type
  // answers the type, an absent one of an accepted type the system's text.
  dialogos.responder(raiz / "no-existe.jpe");
  // "jpe" is refused by `tipo_de` before `leer_acotado` runs, so the missing file is never opened.
  EXPECT_EQ(llamar("zelto_adjunto_elegir").error(), "archivo_no_valido");
  dialogos.responder(raiz / "no-existe.pdf");
  // For an accepted type, the read of the missing file fails, and the system's error text becomes
  // the answer.
  EXPECT_EQ(llamar("zelto_adjunto_elegir").error(), "No such file or directory (os error 2)");
}

TEST_F(Adjuntos, LimiteDeTamano) {
  abrir();
  auto justo = elegir("grande.pdf", std::string(k15MiB, 'a'));
  ASSERT_TRUE(justo) << justo.error();
  EXPECT_EQ((*justo)["tamano"], k15MiB);
  EXPECT_EQ(guardados(), 1u);
  EXPECT_EQ(elegir("mayor.pdf", std::string(k15MiB + 1, 'a')).error(), "archivo_grande");
  EXPECT_EQ(guardados(), 1u) << "nada guardado";

  auto vacio = elegir("vacio.png", "");
  ASSERT_TRUE(vacio);
  EXPECT_EQ((*vacio)["tamano"], 0);
  std::string id = (*vacio)["id"];
  EXPECT_EQ(fs::file_size(datos / "adjuntos" / (id + ".bin")), 28u);
  EXPECT_EQ(*llamar("zelto_adjunto_ver", {{"id", id}}), "");
}

TEST_F(Adjuntos, ElegirAlgoQueNoEsUnArchivoComun) {
  abrir();
  // A pipe, a symlink to an endless device and a folder: each gives the `no_regular` outcome of
  // `leer_acotado`, so none is read whole or stored.
  ASSERT_EQ(::mkfifo((raiz / "tubo.pdf").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", raiz / "cero.pdf");
  fs::create_directories(raiz / "carpeta.pdf");
  for (path p : {raiz / "tubo.pdf", raiz / "cero.pdf", raiz / "carpeta.pdf"}) {
    dialogos.responder(p);
    EXPECT_EQ(llamar("zelto_adjunto_elegir").error(), "archivo_no_valido") << p;
  }
  EXPECT_EQ(guardados(), 0u);
}

TEST_F(Adjuntos, ElegirSinBaseNiCarpetaNoMuestraDialogo) {
  // With no key, `clave_base` refuses before `carpeta_para_escribir` or the dialog is reached. A
  // broken lock on the key member gives "candado" instead.
  EXPECT_EQ(llamar("zelto_adjunto_elegir").error(), "base_no_abierta");
  estado.romper_candado_para_pruebas(Estado::Miembro::clave);
  EXPECT_EQ(llamar("zelto_adjunto_elegir").error(), "candado");
  EXPECT_TRUE(dialogos.pedidos().empty());

  // A state with a key but no data folder passes `clave_base` and stops at
  // `carpeta_para_escribir`. The command is dispatched directly, and the promise waits for the
  // callback's answer.
  Estado sin_carpeta;
  sin_carpeta.poner_clave(kClave);
  Contexto otro{sin_carpeta, contexto.servicios, tareas, lecturas, "0.1.6"};
  std::promise<Respuesta> p;
  despachar_comando(otro, "zelto_adjunto_elegir", Json::object(), false,
                    [&p](Respuesta r) { p.set_value(r); });
  EXPECT_EQ(p.get_future().get().error(), "no se conoce la carpeta de datos");
  EXPECT_TRUE(dialogos.pedidos().empty());
}

TEST_F(Adjuntos, ElegirCancelado) {
  abrir();
  // No answer is queued, so the dialog gives nothing and the command answers null. An empty path
  // is treated the same way.
  EXPECT_TRUE(llamar("zelto_adjunto_elegir")->is_null());
  dialogos.responder(path());
  EXPECT_TRUE(llamar("zelto_adjunto_elegir")->is_null()) << "una respuesta que no es una ruta";
  EXPECT_EQ(guardados(), 0u);
}

TEST_F(Adjuntos, VerEnBase64) {
  abrir();
  struct Caso {
    std::string contenido, base64;
  } casos[] = {
      {"a", "YQ=="},
      {"ab", "YWI="},
      {"abc", "YWJj"},
      {std::string("\xfb\xff\xbf", 3), "+/+/"},
      {std::string(100, '\0'), std::string(132, 'A') + "AA=="},
  };
  for (const auto& c : casos) {
    auto r = elegir("a.pdf", c.contenido);
    ASSERT_TRUE(r);
    EXPECT_EQ(*llamar("zelto_adjunto_ver", {{"id", (*r)["id"]}}), c.base64);
  }
}

TEST_F(Adjuntos, VerYDescargarFallan) {
  const std::string invalido = "identificador de adjunto inválido";
  const std::string ausente = "el adjunto no está en esta computadora";
  // Without open books the key is missing, whatever the id.
  EXPECT_EQ(llamar("zelto_adjunto_ver", {{"id", "../x"}}).error(), "base_no_abierta");
  EXPECT_EQ(llamar("zelto_adjunto_descargar", {{"id", kId}, {"nombre", "x.pdf"}}).error(),
            "base_no_abierta");
  abrir();
  struct Caso {
    std::string id, error;
  } casos[] = {
      {kId, ausente},
      {"0123456789ABCDEF0123456789ABCDEF", invalido},
      {kId.substr(1), invalido},
      {kId + "a", invalido},
      {"0123456789abcdeg0123456789abcdef", invalido},
      {"../../../../../../../etc/passwd", invalido},
      {"..", invalido},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(llamar("zelto_adjunto_ver", {{"id", c.id}}).error(), c.error) << c.id;
    EXPECT_EQ(llamar("zelto_adjunto_descargar", {{"id", c.id}, {"nombre", "x.pdf"}}).error(),
              c.error)
        << c.id;
  }
  EXPECT_TRUE(dialogos.pedidos().empty()) << "ningún diálogo antes de leer el adjunto";
  EXPECT_EQ(llamar("zelto_adjunto_ver", Json::object()).error(),
            "invalid args `id` for command `zelto_adjunto_ver`: command zelto_adjunto_ver missing "
            "required key id");

  // A stored file changed by one byte is reported, never shown.
  auto r = elegir("a.pdf", "contenido");
  std::string id = (*r)["id"];
  path guardado = datos / "adjuntos" / (id + ".bin");
  std::string bytes = leer(guardado);
  bytes[15] = static_cast<char>(bytes[15] ^ 0x40);
  escribir(guardado, bytes);
  EXPECT_EQ(llamar("zelto_adjunto_ver", {{"id", id}}).error(),
            "el adjunto está dañado o fue alterado");
  // Cut to its nonce.
  escribir(guardado, bytes.substr(0, 12));
  EXPECT_EQ(llamar("zelto_adjunto_ver", {{"id", id}}).error(), "el adjunto está dañado");
}

TEST_F(Adjuntos, OtraClaveNoLeeElAdjunto) {
  abrir();
  auto r = elegir("a.pdf", "contenido");
  // A wrong key is reported the same way as tampering, so the two cannot be told apart from the
  // answer.
  estado.poner_clave(std::string(64, 'f'));
  EXPECT_EQ(llamar("zelto_adjunto_ver", {{"id", (*r)["id"]}}).error(),
            "el adjunto está dañado o fue alterado");
}

TEST_F(Adjuntos, DescargarGuardaUnaCopiaEnClaro) {
  abrir();
  auto r = elegir("recibo.pdf", "contenido del recibo");
  std::string id = (*r)["id"];
  path destino = raiz / "copia.pdf";

  // Nothing is queued, so the save dialog is cancelled. It was asked with the given name as its
  // suggestion and no filter, because `elegir_destino` receives `std::nullopt`.
  EXPECT_EQ(*llamar("zelto_adjunto_descargar", {{"id", id}, {"nombre", "Recibo de marzo.pdf"}}),
            false);
  EXPECT_FALSE(fs::exists(destino));
  auto pedido = dialogos.pedidos().back();
  EXPECT_TRUE(pedido.guardar);
  EXPECT_EQ(pedido.sugerido, "Recibo de marzo.pdf");
  EXPECT_FALSE(pedido.filtro) << "sin filtro";

  // The earlier content is longer than the new one; reading back exactly the new text shows that
  // `escribir_entero` replaces the file rather than writing over its start.
  escribir(destino, "un contenido anterior mucho más largo que el nuevo");
  dialogos.responder(destino);
  EXPECT_EQ(*llamar("zelto_adjunto_descargar", {{"id", id}, {"nombre", "x"}}), true);
  EXPECT_EQ(leer(destino), "contenido del recibo");

  // The parent folders do not exist, and the write's system error is the answer.
  dialogos.responder(raiz / "no" / "hay" / "carpeta.pdf");
  EXPECT_EQ(llamar("zelto_adjunto_descargar", {{"id", id}, {"nombre", "x"}}).error(),
            "No such file or directory (os error 2)");
}

TEST_F(Adjuntos, Borrar) {
  abrir();
  auto r = elegir("a.pdf", "x");
  std::string id = (*r)["id"];
  // `comando_adjunto_borrar` needs only the data folder and holding it, not the key. Deleting
  // again, or deleting an id never stored, still answers null.
  estado.quitar_clave();  // deleting needs no open books
  EXPECT_TRUE(llamar("zelto_adjunto_borrar", {{"id", id}})->is_null());
  EXPECT_FALSE(fs::exists(datos / "adjuntos" / (id + ".bin")));
  EXPECT_TRUE(llamar("zelto_adjunto_borrar", {{"id", id}})->is_null()) << "otra vez";
  EXPECT_TRUE(llamar("zelto_adjunto_borrar", {{"id", kId}})->is_null()) << "nunca existió";

  // Nothing outside the folder can be named.
  path victima = escribir(datos / "zelto.db", "libros");
  // `ruta_adjunto` refuses every id that is not 32 lowercase hex characters before anything is
  // deleted, so the books' file survives.
  for (std::string malo : {"../zelto.db", "..", "0123456789ABCDEF0123456789ABCDEF",
                           "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdefa"})
    EXPECT_EQ(llamar("zelto_adjunto_borrar", {{"id", malo}}).error(),
              "identificador de adjunto inválido")
        << malo;
  EXPECT_TRUE(fs::exists(victima));

  // A folder in the file's place: the system's text.
  fs::create_directories(datos / "adjuntos" / (kId + ".bin"));
  EXPECT_EQ(llamar("zelto_adjunto_borrar", {{"id", kId}}).error(), "Is a directory (os error 21)");

  Estado sin_carpeta;
  Contexto otro{sin_carpeta, contexto.servicios, tareas, lecturas, "0.1.6"};
  std::promise<Respuesta> p;
  despachar_comando(otro, "zelto_adjunto_borrar", {{"id", kId}}, false,
                    [&p](Respuesta x) { p.set_value(x); });
  EXPECT_EQ(p.get_future().get().error(), "no se conoce la carpeta de datos");
}

// Another program holds the data folder: this one does not delete a receipt there.
TEST_F(Adjuntos, SinLaTenenciaNoSeTocaUnRecibo) {
  fs::create_directories(datos);
  // `flock` locks belong to the open file description, so this separate open conflicts with the
  // program's own try. `tomar_carpeta` then reports the folder as not held, and the command
  // answers "base_en_uso".
  const int ajeno = ::open((datos / "zelto.tenencia").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(ajeno, 0);
  ASSERT_EQ(::flock(ajeno, LOCK_EX | LOCK_NB), 0);
  path recibo = escribir(datos / "adjuntos" / (kId + ".bin"), "recibo");
  EXPECT_EQ(llamar("zelto_adjunto_borrar", {{"id", kId}}).error(), "base_en_uso");
  EXPECT_TRUE(fs::exists(recibo));
  EXPECT_EQ(guardados(), 1u);
  ::close(ajeno);
}

// A receipt that was being written when the program was killed leaves its temporary file;
// the next open of the books sweeps it, and only it (the receipt beside it is one a row
// names).
TEST_F(Adjuntos, LoQueUnaMuerteDejoAMediasSeBarreAlAbrir) {
  // Only "<lowercase id>.bin.<16 lowercase hex>.parcial" is swept. The cases that stay each break
  // one part of that form: the wrong suffix, upper-case hex, or a prefix that is not an id.
  nombrar_en_los_libros({kId});
  const path a_medias = datos / "adjuntos" / (kId + ".bin.0123456789abcdef.parcial");
  const std::vector<path> quedan = {
      datos / "adjuntos" / (kId + ".bin"),
      datos / "adjuntos" / "notas.parcial",
      datos / "adjuntos" / (kId + ".bin.0123456789ABCDEF.parcial"),
      datos / "adjuntos" / "recibo.pdf.0123456789abcdef.parcial",
  };
  escribir(a_medias, "a medias");
  for (const path& p : quedan) escribir(p, "se queda");
  auto r = llamar("zelto_abrir_base");
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ((*r)["ok"], true) << r->dump();
  EXPECT_FALSE(fs::exists(a_medias));
  for (const path& p : quedan) EXPECT_TRUE(fs::exists(p)) << p;
}

// A receipt stored whose row was never written (the program died between the two) is
// swept at the next open; one a row names stays, whatever its row's case, and so does
// every other file.
TEST_F(Adjuntos, UnReciboQueNingunaFilaNombraSeBarreAlAbrir) {
  const std::string nombrado = "11111111111111111111111111111111";
  const std::string en_mayusculas = "22222222222222222222222222222222";
  const std::string huerfano = "33333333333333333333333333333333";
  nombrar_en_los_libros({nombrado, en_mayusculas});
  // The row of the second written in upper case, as a hand-made row could be.
  {
    auto r = llamar("zelto_abrir_base");
    ASSERT_TRUE(r && (*r)["ok"] == true);
    auto escrito = llamar(
        "zelto_ejecutar",
        {{"lote",
          Json::array({Json{{"sql", "UPDATE zelto_adjuntos SET id = upper(id) WHERE id = ?1"},
                            {"params", Json::array({en_mayusculas})}}})}});
    ASSERT_TRUE(escrito) << escrito.error();
    estado.quitar_base();
    estado.quitar_clave();
  }
  // Only a 32-hex-character ".bin" file that no row names is swept. Other extensions, other names,
  // and a longer stem all stay.
  struct Caso {
    path archivo;
    bool queda;
  } casos[] = {
      {datos / "adjuntos" / (nombrado + ".bin"), true},
      {datos / "adjuntos" / (en_mayusculas + ".bin"), true},
      {datos / "adjuntos" / (huerfano + ".bin"), false},
      {datos / "adjuntos" / (huerfano + ".pdf"), true},
      {datos / "adjuntos" / "notas.bin", true},
      {datos / "adjuntos" / "33333333333333333333333333333333X.bin", true},
  };
  for (const Caso& c : casos) escribir(c.archivo, "un recibo");
  auto r = llamar("zelto_abrir_base");
  ASSERT_TRUE(r && (*r)["ok"] == true) << (r ? r->dump() : r.error());
  for (const Caso& c : casos) EXPECT_EQ(fs::exists(c.archivo), c.queda) << c.archivo;
}

}  // namespace
}  // namespace zelto
