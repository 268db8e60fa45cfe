// The self-update end to end against a loopback HTTPS site, with minisign keys made
// for the test: which manifests announce an update, and that an install either
// replaces the program folder whole or leaves everything as it was.
#include "src/plataforma/actualizador/actualizador.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "src/plataforma/actualizador/herramientas_prueba.h"
#include "src/plataforma/actualizador/servidor_prueba.h"

namespace zelto::plataforma::actualizacion {
namespace {

using namespace prueba;
using nlohmann::ordered_json;
using std::chrono::milliseconds;

// Bounds the whole manifest transfer of each check; the stalled-site case passes its own shorter
// limit.
constexpr milliseconds kLimite{5000};

// What all tests share: the site and two key pairs, the second unknown to the program.
struct Sitio {
  // Declared before servidor, which is built from its path, because members are constructed in
  // declaration order.
  CarpetaTemporal carpeta;
  ServidorHttps servidor{carpeta.ruta()};
  // uno.key signs genuine packages; dos.key yields signatures that the program's key rejects.
  fs::path llave_secreta, otra_llave_secreta;
  std::string llave_publica;  // base64 of the public-key file, as the build holds it
  // Bumped in SetUp, giving each test its own URL prefix on the shared server.
  int siguiente = 0;          // keeps each test's paths apart
};

// Created once per suite and deleted after it, so every test shares one server and one key
// generation.
Sitio* sitio = nullptr;

// Public: the case tables below reach the helpers through a reference.
class Actualizar : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    sitio = new Sitio;
    const fs::path c = sitio->carpeta.ruta();
    // -G generates a pair and -W leaves it without a password, so signing later needs no input; -p
    // and -s name the public and secret key files.
    ASSERT_EQ(correr({"minisign", "-G", "-W", "-p", (c / "uno.pub").string(), "-s",
                      (c / "uno.key").string()}),
              0);
    ASSERT_EQ(correr({"minisign", "-G", "-W", "-p", (c / "dos.pub").string(), "-s",
                      (c / "dos.key").string()}),
              0);
    sitio->llave_secreta = c / "uno.key";
    sitio->otra_llave_secreta = c / "dos.key";
    // The program receives the public-key file as base64, the form Ajustes::clave_publica holds.
    sitio->llave_publica = a_base64(leer(c / "uno.pub"));
  }
  static void TearDownTestSuite() {
    delete sitio;
    sitio = nullptr;
  }

  // Each test gets a fresh t, so this builds a new old install: a program, a library under lib/,
  // and user data outside the install that no outcome may touch.
  void SetUp() override {
    escribir(instalacion / "velmar-zelto", "programa viejo");
    fs::permissions(instalacion / "velmar-zelto", fs::perms::owner_all);
    escribir(instalacion / "lib/libuno.so", "biblioteca vieja");
    escribir(datos / "libros.db", "los libros del usuario");
    // The first test uses "/t1", the next "/t2", so responses registered by one test never answer
    // another.
    prefijo = "/t" + std::to_string(++sitio->siguiente);
  }

  // The server's own certificate serves as the CA file; the idle wait keeps its default of 60 s.
  Ajustes ajustes() const {
    return Ajustes{sitio->servidor.url(prefijo + "/latest.json"), sitio->llave_publica,
                   sitio->servidor.certificado()};
  }

  void servir(const std::string& ruta, Respuesta r) {
    sitio->servidor.responder(prefijo + ruta, std::move(r));
  }
  std::string url(const std::string& ruta) const { return sitio->servidor.url(prefijo + ruta); }

  // A package made of what `llenar` puts in a folder; its path.
  fs::path empacar(const std::function<void(const fs::path&)>& llenar,
                   const std::vector<std::string>& extra = {}) {
    const fs::path fuente = t.ruta() / "fuente";
    // Emptied first, so files of an earlier package in the same test do not leak into this one.
    fs::remove_all(fuente);
    fs::create_directories(fuente);
    llenar(fuente);
    const fs::path paquete = t.ruta() / "paquete.tar.gz";
    std::vector<std::string> orden{"tar", "-czf", paquete.string()};
    orden.insert(orden.end(), extra.begin(), extra.end());
    // Without extra arguments the whole folder is archived as "."; with them, they alone choose
    // options and members.
    if (extra.empty()) orden.push_back(".");
    // Run with fuente as the working directory, so member names are relative to it.
    EXPECT_EQ(correr(orden, fuente), 0);
    return paquete;
  }

  // Brings lib/libdos.so but no libuno.so, so a leftover old library would show that the folder
  // was not replaced whole.
  static void version_nueva(const fs::path& f) {
    escribir(f / "velmar-zelto", "programa nuevo");
    fs::permissions(f / "velmar-zelto", fs::perms::owner_all);
    escribir(f / "lib/libdos.so", "biblioteca nueva");
  }

  // The base64 of the .minisig file minisign writes for `archivo`.
  std::string firmar(const fs::path& archivo, const fs::path& llave, bool antigua = false) {
    // Always the same file, which the trusted-comment case reads back and alters.
    const fs::path firma = t.ruta() / "firma.minisig";
    std::vector<std::string> orden{
        "minisign",       "-S", "-s",           llave.string(), "-m",
        archivo.string(), "-x", firma.string(), "-t",           "velmar-zelto 0.1.7"};
    // -l writes the legacy signature format, which the installer refuses.
    if (antigua) orden.push_back("-l");
    EXPECT_EQ(correr(orden), 0);
    return a_base64(leer(firma));
  }

  // Serves the package and answers the update that points at it.
  Actualizacion publicar(const fs::path& paquete, std::string firma,
                         Respuesta::Modo modo = Respuesta::Modo::completa) {
    // The package bytes are read now and held by the server, so the file may be removed
    // afterwards.
    servir("/paquete.tar.gz", Respuesta{200, leer(paquete), modo, {}});
    // Built directly rather than by a check, so install tests do not depend on the manifest.
    return Actualizacion{"0.1.7", "Correcciones", "2025-05-01T12:00:00Z", url("/paquete.tar.gz"),
                         std::move(firma)};
  }

  // otros replaces the fixture's settings for cases that break the key or shorten the idle wait.
  Hecho instalar(const Actualizacion& a, std::vector<ordered_json>* eventos = nullptr,
                 const std::optional<Ajustes>& otros = std::nullopt) {
    return descargar_e_instalar(
        otros ? *otros : ajustes(), a,
        [&](Evento e) {
          if (eventos) eventos->push_back(a_json(e));
        },
        instalacion);
  }

  // Declared before instalacion and datos, whose initializers call t.ruta().
  CarpetaTemporal t;
  const fs::path instalacion = t.ruta() / "opt/velmar-zelto";
  const fs::path datos = t.ruta() / "datos/com.velmartondo.zelto";
  std::string prefijo;
};

// The shape comprobar reads, keys in this order; only linux-x86_64 is offered.
std::string manifiesto(const std::string& version, const std::string& url,
                       const std::string& firma) {
  return ordered_json{{"version", version},
                      {"notes", "Correcciones"},
                      {"pub_date", "2025-05-01T12:00:00Z"},
                      {"platforms", {{"linux-x86_64", {{"signature", firma}, {"url", url}}}}}}
      .dump();
}

// ---- Looking for an update ----

TEST_F(Actualizar, SoloUnaVersionEstrictamenteMasNuevaEsUnaActualizacion) {
  // Against current 0.1.6: a "v" prefix is accepted, 0.1.10 outranks 0.1.7 numerically rather than
  // as text, a 0.1.7 pre-release is still newer, 0.1.6-rc.1 is older than 0.1.6, and "+otra"
  // compares equal, so it is no update.
  const struct {
    const char* ofrecida;
    bool hay;
  } casos[] = {
      {"0.1.7", true},        {"0.1.10", true},      {"v0.2.0", true},  {"1.0.0", true},
      {"0.1.7-beta.1", true}, {"0.1.6", false},      {"v0.1.6", false}, {"0.1.5", false},
      {"0.1.6-rc.1", false},  {"0.1.6+otra", false}, {"0.0.99", false},
  };
  for (const auto& c : casos) {
    // A check only stores the address and signature, never fetching or decoding them, so
    // placeholders serve.
    servir(
        "/latest.json",
        Respuesta{200, manifiesto(c.ofrecida, "https://127.0.0.1/p.tar.gz", "ZmlybWE="), {}, {}});
    const auto r = comprobar(ajustes(), "0.1.6", kLimite);
    ASSERT_TRUE(r.ok()) << c.ofrecida << ": " << r.error();
    EXPECT_EQ(r->has_value(), c.hay) << c.ofrecida;
    if (r->has_value()) {
      // The version comes back as written, "v0.2.0" included.
      EXPECT_EQ((*r)->version, c.ofrecida);
    }
  }
}

TEST_F(Actualizar, LaActualizacionTraeLoQueDiceElManifiesto) {
  servir("/latest.json",
         Respuesta{200, manifiesto("0.1.7", "https://127.0.0.1/p.tar.gz", "ZmlybWE="), {}, {}});
  const auto r = comprobar(ajustes(), "0.1.6", kLimite);
  ASSERT_TRUE(r.ok() && r->has_value()) << (r.ok() ? "nada" : r.error());
  const Actualizacion& a = **r;
  EXPECT_EQ(a.notas, "Correcciones");
  EXPECT_EQ(a.fecha, "2025-05-01T12:00:00Z");
  EXPECT_EQ(a.url, "https://127.0.0.1/p.tar.gz");
  EXPECT_EQ(a.firma, "ZmlybWE=");
  // ordered_json keeps keys in insertion order, so the whole text can be compared.
  EXPECT_EQ(
      a_json(a, "0.1.6").dump(),
      R"({"available":true,"currentVersion":"0.1.6","version":"0.1.7","date":"2025-05-01T12:00:00Z",)"
      R"("body":"Correcciones"})");
}

TEST_F(Actualizar, SinContenidoORedirigidoPorHttps) {
  servir("/latest.json", Respuesta{204, "", {}, {}});
  const auto nada = comprobar(ajustes(), "0.1.6", kLimite);
  ASSERT_TRUE(nada.ok()) << nada.error();
  EXPECT_FALSE(nada->has_value());

  servir("/nuevo.json",
         Respuesta{200, manifiesto("0.1.7", "https://127.0.0.1/p.tar.gz", "ZmlybWE="), {}, {}});
  // The redirect stays on HTTPS, so it is followed to /nuevo.json and the update found there.
  servir("/latest.json", Respuesta{302, "", {}, url("/nuevo.json")});
  const auto r = comprobar(ajustes(), "0.1.6", kLimite);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->has_value());
}

TEST_F(Actualizar, CualquierProblemaDeLaComprobacionEsUnError) {
  const std::string bien = manifiesto("0.1.7", "https://127.0.0.1/p.tar.gz", "ZmlybWE=");
  // Each case gives a response, an optional change to the settings, a fragment the error must
  // contain, and a transfer limit; dropping the CA file leaves only the system's authorities,
  // which do not vouch for the test server, and the oversized manifest is kTopeManifiesto + 1
  // bytes, one over the cap.
  const struct Caso {
    const char* nombre;
    Respuesta respuesta;
    std::function<void(Ajustes&)> cambiar;
    const char* error;  // part of the error text
    // The stalled-site case lowers this to 300 ms so that the whole-transfer limit ends it.
    milliseconds limite = kLimite;
  } casos[] = {
      {"no es JSON", {200, "{version", {}, {}}, {}, "no es un objeto JSON"},
      {"no es un objeto", {200, "[]", {}, {}}, {}, "no es un objeto JSON"},
      {"sin versión", {200, R"({"platforms":{}})", {}, {}}, {}, "no dice la versión"},
      {"versión ilegible",
       {200, manifiesto("0.1", "https://x/p", "f"), {}, {}},
       {},
       "versión no válida: \"0.1\""},
      {"sin la plataforma",
       {200,
        R"({"version":"0.1.7","platforms":{"windows-x86_64":{"url":"https://x/p","signature":"f"}}})",
        {},
        {}},
       {},
       "no trae paquete para linux-x86_64"},
      {"sin plataformas",
       {200, R"({"version":"0.1.7"})", {}, {}},
       {},
       "no trae paquete para linux-x86_64"},
      {"sin firma",
       {200, R"({"version":"0.1.7","platforms":{"linux-x86_64":{"url":"https://x/p"}}})", {}, {}},
       {},
       "no trae dirección y firma"},
      {"paquete por http",
       {200, manifiesto("0.1.7", "http://127.0.0.1/p.tar.gz", "f"), {}, {}},
       {},
       "la dirección del paquete no es HTTPS"},
      {"no encontrado", {404, "no", {}, {}}, {}, "respondió 404"},
      {"error del sitio", {500, "no", {}, {}}, {}, "respondió 500"},
      {"manifiesto enorme",
       {200, std::string(kTopeManifiesto + 1, ' '), {}, {}},
       {},
       "demasiado grande"},
      {"el sitio no contesta",
       {200, bien, Respuesta::Modo::detenida, {}},
       {},
       "no se pudo descargar",
       milliseconds(300)},
      {"respuesta cortada", {200, bien, Respuesta::Modo::cortada, {}}, {}, "no se pudo descargar"},
      {"redirigido a http",
       {302, "", {}, "http://127.0.0.1:9/latest.json"},
       {},
       "no se pudo descargar"},
      {"dirección http",
       {200, bien, {}, {}},
       [](Ajustes& a) { a.endpoint = "http://127.0.0.1:9/latest.json"; },
       "la dirección no es HTTPS"},
      {"certificado no confiable",
       {200, bien, {}, {}},
       [](Ajustes& a) { a.autoridades.reset(); },
       "no se pudo descargar"},
      {"sin llave pública",
       {200, bien, {}, {}},
       [](Ajustes& a) { a.clave_publica.clear(); },
       "la llave pública de actualizaciones no es válida"},
      {"llave pública rota",
       {200, bien, {}, {}},
       [](Ajustes& a) { a.clave_publica = a_base64("untrusted comment: x\nRWQ=\n"); },
       "la llave pública de actualizaciones no es válida"},
  };
  for (const Caso& c : casos) {
    // Each case replaces the response at the same path before its check.
    servir("/latest.json", c.respuesta);
    Ajustes a = ajustes();
    // Key cases fail even with a good manifest, since the key is read before anything is fetched.
    if (c.cambiar) c.cambiar(a);
    const auto r = comprobar(a, "0.1.6", c.limite);
    ASSERT_FALSE(r.ok()) << c.nombre;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.nombre << ": " << r.error();
  }
}

TEST_F(Actualizar, LaVersionActualIlegibleEsUnError) {
  servir("/latest.json", Respuesta{200, manifiesto("0.1.7", "https://x/p", "f"), {}, {}});
  // An unreadable current version fails the check, quoted in the message.
  const auto r = comprobar(ajustes(), "sin versión", kLimite);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "versión no válida: \"sin versión\"");
}

// ---- Installing ----

TEST_F(Actualizar, InstalaElPaqueteVerificadoYAvisaElAvanceEnOrden) {
  // Big enough to arrive in several pieces.
  const fs::path paquete = empacar([](const fs::path& f) {
    version_nueva(f);
    std::string ruido(300000, '\0');
    randombytes_buf(ruido.data(), ruido.size());  // does not shrink when compressed
    escribir(f / "recursos.bin", ruido);
  });
  // The server sends the file whole, so Started must announce this size.
  const auto tamano = fs::file_size(paquete);
  const fs::path fuente = t.ruta() / "fuente";
  // The source tree is what the install must equal, file for file.
  const auto esperado = arbol(fuente);
  // Snapshot proving that the install never touches the user's data.
  const auto datos_antes = arbol(datos);

  std::vector<ordered_json> eventos;
  const Hecho h = instalar(publicar(paquete, firmar(paquete, sitio->llave_secreta)), &eventos);
  ASSERT_TRUE(h.ok()) << h.error();

  EXPECT_EQ(arbol(instalacion), esperado);  // the old library is gone with the old folder
  EXPECT_EQ(arbol(datos), datos_antes);
  // Only the install folder may remain beside it: no hidden .descarga or .nueva temporaries.
  std::vector<std::string> al_lado;
  for (const auto& e : fs::directory_iterator(instalacion.parent_path()))
    al_lado.push_back(e.path().filename());
  EXPECT_EQ(al_lado, std::vector<std::string>{"velmar-zelto"});

  // Started, at least two Progress events, and Finished.
  ASSERT_GE(eventos.size(), 4u);
  EXPECT_EQ(eventos.front().dump(),
            R"({"event":"Started","data":{"contentLength":)" + std::to_string(tamano) + "}}");
  EXPECT_EQ(eventos.back().dump(), R"({"event":"Finished"})");
  std::uintmax_t suma = 0;
  // Everything between the first and last event is Progress, and the piece sizes add up to the
  // file size, so each byte is reported exactly once.
  for (std::size_t i = 1; i + 1 < eventos.size(); ++i) {
    ASSERT_EQ(eventos[i]["event"], "Progress") << eventos[i].dump();
    suma += eventos[i]["data"]["chunkLength"].get<std::uintmax_t>();
  }
  EXPECT_EQ(suma, tamano);
}

// The package holds a single top folder velmar-zelto-0.1.7; the install must still end with the
// program at its top and one entry beside it.
TEST_F(Actualizar, UnPaqueteConSuCarpetaArribaTambienSeInstala) {
  const fs::path paquete = empacar(
      [](const fs::path& f) { version_nueva(f / "velmar-zelto-0.1.7"); }, {"velmar-zelto-0.1.7"});
  const Hecho h = instalar(publicar(paquete, firmar(paquete, sitio->llave_secreta)));
  ASSERT_TRUE(h.ok()) << h.error();
  EXPECT_EQ(leer(instalacion / "velmar-zelto"), "programa nuevo");
  EXPECT_EQ(
      std::distance(fs::directory_iterator(instalacion.parent_path()), fs::directory_iterator()),
      1);
}

TEST_F(Actualizar, CualquierFalloDejaLaInstalacionComoEstaba) {
  struct Caso {
    const char* nombre;
    // Builds the package through the fixture, passed by reference, and answers the update to
    // install.
    std::function<Actualizacion(Actualizar&)> preparar;
    const char* error;
    std::function<void(Ajustes&)> cambiar = {};
  };
  // A valid package of version_nueva, rebuilt at the same path on each call.
  const auto bueno = [](Actualizar& p) { return p.empacar(version_nueva); };
  const Caso casos[] = {
      {"firma de otro archivo",
       [&](Actualizar& p) {
         const fs::path otro = p.t.ruta() / "otro";
         escribir(otro, "otra cosa");
         // A genuine signature, but of another file.
         const std::string firma = p.firmar(otro, sitio->llave_secreta);
         return p.publicar(bueno(p), firma);
       },
       "la firma no corresponde al paquete descargado"},
      {"firmado con otra llave",
       [&](Actualizar& p) {
         const fs::path paquete = bueno(p);
         // Signed with the key the program does not know.
         return p.publicar(paquete, p.firmar(paquete, sitio->otra_llave_secreta));
       },
       "firmada con otra llave"},
      {"paquete alterado",
       [&](Actualizar& p) {
         const fs::path paquete = bueno(p);
         const std::string firma = p.firmar(paquete, sitio->llave_secreta);
         std::string bytes = leer(paquete);
         // Flips the lowest bit of the middle byte after signing.
         bytes[bytes.size() / 2] ^= 0x01;
         escribir(paquete, bytes);
         return p.publicar(paquete, firma);
       },
       "la firma no corresponde al paquete descargado"},
      {"paquete peligroso con la firma de uno bueno",
       [&](Actualizar& p) {
         // The harmful package carries a good package's signature, so it is refused at the
         // signature, before its ../ member could be examined.
         const std::string firma = p.firmar(bueno(p), sitio->llave_secreta);
         // -C adentro takes the program from the subfolder, and -P keeps "../fuera" as written.
         const fs::path malo = p.empacar(
             [](const fs::path& f) {
               version_nueva(f / "adentro");
               escribir(f / "fuera", "x");
             },
             {"-C", "adentro", "-P", "./velmar-zelto", "../fuera"});
         return p.publicar(malo, firma);
       },
       "la firma no corresponde al paquete descargado"},
      {"comentario confiable cambiado",
       [&](Actualizar& p) {
         const fs::path paquete = bueno(p);
         const fs::path firma = p.t.ruta() / "firma.minisig";
         (void)p.firmar(paquete, sitio->llave_secreta);
         std::string texto = leer(firma);
         const auto desde = texto.find("velmar-zelto 0.1.7");
         // "velmar-zelto 0.1.7" is 18 characters and its replacement has the same length, so only
         // the covered comment changes.
         texto.replace(desde, 18, "velmar-zelto 9.9.9");
         return p.publicar(paquete, a_base64(texto));
       },
       "la firma global de la actualización no es válida"},
      {"firma en el formato antiguo",
       [&](Actualizar& p) {
         const fs::path paquete = bueno(p);
         // true asks for the legacy format.
         return p.publicar(paquete, p.firmar(paquete, sitio->llave_secreta, true));
       },
       "formato antiguo"},
      {"firma ilegible", [&](Actualizar& p) { return p.publicar(bueno(p), "no es base64!"); },
       "la firma de la actualización no es válida"},
      {"descarga cortada",
       [&](Actualizar& p) {
         const fs::path paquete = bueno(p);
         return p.publicar(paquete, p.firmar(paquete, sitio->llave_secreta),
                           Respuesta::Modo::cortada);
       },
       "no se pudo descargar"},
      {"descarga detenida",
       [&](Actualizar& p) {
         const fs::path paquete = bueno(p);
         return p.publicar(paquete, p.firmar(paquete, sitio->llave_secreta),
                           Respuesta::Modo::detenida);
       },
       "no se pudo descargar", [](Ajustes& a) { a.espera_sin_datos = std::chrono::seconds(1); }},
      {"paquete no encontrado",
       [&](Actualizar& p) {
         // Published, then pointed at a path the server has no response for, giving 404.
         Actualizacion a = p.publicar(bueno(p), p.firmar(bueno(p), sitio->llave_secreta));
         a.url = p.url("/no-existe.tar.gz");
         return a;
       },
       "respondió 404"},
      {"paquete por http",
       [&](Actualizar& p) {
         Actualizacion a = p.publicar(bueno(p), p.firmar(bueno(p), sitio->llave_secreta));
         // Refused for its scheme before any connection.
         a.url = "http://127.0.0.1:9/paquete.tar.gz";
         return a;
       },
       "la dirección no es HTTPS"},
      {"miembro con ../ aunque esté firmado",
       [&](Actualizar& p) {
         const fs::path malo = p.empacar(
             [](const fs::path& f) {
               version_nueva(f / "adentro");
               escribir(f / "fuera", "x");
             },
             {"-C", "adentro", "-P", "./velmar-zelto", "../fuera"});
         // Properly signed, so the refusal comes from the member check, not the signature.
         return p.publicar(malo, p.firmar(malo, sitio->llave_secreta));
       },
       "miembro no admitido"},
      {"enlace hacia afuera aunque esté firmado",
       [&](Actualizar& p) {
         const fs::path malo = p.empacar([](const fs::path& f) {
           version_nueva(f);
           // A link inside the package that leads out of the install toward the data folder.
           fs::create_symlink("../../datos", f / "datos");
         });
         return p.publicar(malo, p.firmar(malo, sitio->llave_secreta));
       },
       "miembro no admitido"},
      {"sin el programa",
       [&](Actualizar& p) {
         // Signed and a valid tar, but without the program file.
         const fs::path malo = p.empacar([](const fs::path& f) { escribir(f / "leeme.txt", "x"); });
         return p.publicar(malo, p.firmar(malo, sitio->llave_secreta));
       },
       "no trae el programa velmar-zelto"},
      {"no es un tar",
       [&](Actualizar& p) {
         // Signed bytes that are not an archive at all.
         const fs::path malo = p.t.ruta() / "paquete.tar.gz";
         escribir(malo, "esto no es un paquete");
         return p.publicar(malo, p.firmar(malo, sitio->llave_secreta));
       },
       "no se pudo leer"},
      {"sin llave pública",
       [&](Actualizar& p) {
         const fs::path paquete = bueno(p);
         // A valid package, yet the empty key fails the install before anything is fetched.
         return p.publicar(paquete, p.firmar(paquete, sitio->llave_secreta));
       },
       "la llave pública de actualizaciones no es válida",
       [](Ajustes& a) { a.clave_publica.clear(); }},
  };
  for (const Caso& c : casos) {
    const Actualizacion a = c.preparar(*this);
    // Package inputs are removed before the snapshot; the served bytes already live in the server.
    fs::remove_all(t.ruta() / "fuente");
    fs::remove(t.ruta() / "paquete.tar.gz");
    fs::remove(t.ruta() / "firma.minisig");
    fs::remove(t.ruta() / "otro");
    // Snapshot of the whole temporary folder: install, data and the fixture's own files.
    const auto antes = arbol(t.ruta());
    Ajustes ajustes_caso = ajustes();
    if (c.cambiar) c.cambiar(ajustes_caso);
    const Hecho h = instalar(a, nullptr, ajustes_caso);
    ASSERT_FALSE(h.ok()) << c.nombre;
    EXPECT_NE(h.error().find(c.error), std::string::npos) << c.nombre << ": " << h.error();
    // The install, the data folder and everything around them exactly as before:
    // no temporary file or folder left, nothing written outside.
    EXPECT_EQ(arbol(t.ruta()), antes) << c.nombre;
  }
}

// ---- The two commands over one install ----

TEST_F(Actualizar, SoloSeInstalaLaVersionQueLaComprobacionEncontro) {
  const fs::path paquete = empacar(version_nueva);
  const Actualizacion publicada = publicar(paquete, firmar(paquete, sitio->llave_secreta));
  servir("/latest.json",
         Respuesta{200, manifiesto("0.1.7", publicada.url, publicada.firma), {}, {}});
  // An explicit program path makes the install folder the fixture's, not the test binary's.
  Actualizador actualizador(ajustes(), "0.1.6", instalacion / "velmar-zelto");

  // Before any check nothing is kept, so even the right version is refused.
  const auto nada_aun = actualizador.descargar_e_instalar("0.1.7", [](Evento) {});
  ASSERT_FALSE(nada_aun.ok());
  EXPECT_EQ(nada_aun.error(), "no hay una actualización comprobada con la versión 0.1.7");

  const auto respuesta = actualizador.comprobar(kLimite);
  ASSERT_TRUE(respuesta.ok()) << respuesta.error();
  EXPECT_EQ((*respuesta)["version"], "0.1.7");

  // A version other than the one found is refused, and the old program stays.
  EXPECT_FALSE(actualizador.descargar_e_instalar("0.1.8", [](Evento) {}).ok());
  EXPECT_EQ(leer(instalacion / "velmar-zelto"), "programa viejo");

  std::vector<std::string> nombres;
  const Hecho h = actualizador.descargar_e_instalar(
      "0.1.7", [&](Evento e) { nombres.push_back(a_json(e)["event"].get<std::string>()); });
  ASSERT_TRUE(h.ok()) << h.error();
  EXPECT_EQ(leer(instalacion / "velmar-zelto"), "programa nuevo");
  // The events reach the callback before descargar_e_instalar returns.
  EXPECT_EQ(nombres.front(), "Started");
  EXPECT_EQ(nombres.back(), "Finished");
}

TEST_F(Actualizar, SinActualizacionLaRespuestaEsNula) {
  // The offered version equals the current one, so there is no update.
  servir("/latest.json", Respuesta{200, manifiesto("0.1.6", "https://x/p", "f"), {}, {}});
  Actualizador actualizador(ajustes(), "0.1.6", instalacion / "velmar-zelto");
  const auto respuesta = actualizador.comprobar(kLimite);
  ASSERT_TRUE(respuesta.ok()) << respuesta.error();
  // No update is answered as JSON null, not as an object.
  EXPECT_TRUE(respuesta->is_null());
}

TEST(Evento, ComoLoRecibeLaPagina) {
  // Each event kind, including an unknown total given as null.
  EXPECT_EQ(a_json(Evento{Evento::Tipo::comienzo, 1234, 0}).dump(),
            R"({"event":"Started","data":{"contentLength":1234}})");
  EXPECT_EQ(a_json(Evento{Evento::Tipo::comienzo, std::nullopt, 0}).dump(),
            R"({"event":"Started","data":{"contentLength":null}})");
  EXPECT_EQ(a_json(Evento{Evento::Tipo::avance, std::nullopt, 16384}).dump(),
            R"({"event":"Progress","data":{"chunkLength":16384}})");
  EXPECT_EQ(a_json(Evento{Evento::Tipo::fin, std::nullopt, 0}).dump(), R"({"event":"Finished"})");
}

}  // namespace
}  // namespace zelto::plataforma::actualizacion
