// The updater's HTTPS transfers over libcurl.
#include "src/plataforma/actualizador/descarga.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace zelto::plataforma::actualizacion {

namespace {

// Runs curl_global_init once per process, even when several threads download at the same moment;
// its result is not checked here.
void iniciar_curl() {
  static std::once_flag una_vez;
  std::call_once(una_vez, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Shared with al_recibir through CURLOPT_WRITEDATA. libcurl reports both abort causes to
// curl_easy_perform as the same write error, so these two flags are what tell obtener which one
// happened.
struct Transferencia {
  CURL* curl = nullptr;
  const std::function<bool(std::optional<std::uint64_t>, std::string_view)>* recibir = nullptr;
  std::uint64_t tope = 0;
  std::uint64_t recibidos = 0;
  bool demasiado_grande = false;
  bool rechazada = false;
};

// libcurl's write callback: any return other than largo aborts the transfer. The size argument is
// ignored because libcurl always passes 1 there.
std::size_t al_recibir(char* datos, std::size_t, std::size_t largo, void* usuario) {
  auto& t = *static_cast<Transferencia*>(usuario);
  long estado = 0;
  curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &estado);
  if (estado != 200) return largo;  // an error page is not the body we asked for
  // Written as a subtraction, which cannot wrap because recibidos never passes tope. With tope
  // 1000 and 900 received, a piece of 200 exceeds the 100 left and ends the transfer.
  if (largo > t.tope - t.recibidos) {
    t.demasiado_grande = true;
    return CURL_WRITEFUNC_ERROR;
  }
  t.recibidos += largo;
  curl_off_t anunciado = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado);
  const std::optional<std::uint64_t> total =
      anunciado >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(anunciado))
                     : std::nullopt;
  if (!(*t.recibir)(total, std::string_view(datos, largo))) {
    t.rechazada = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return largo;
}

}  // namespace

Resultado<Respuesta> obtener(
    const Peticion& peticion,
    const std::function<bool(std::optional<std::uint64_t>, std::string_view)>& recibir) {
  // Checked before libcurl sees it, so the refusal reads plainly; libcurl's own
  // protocol lists below hold the same line for redirects.
  if (peticion.url.rfind("https://", 0) != 0)
    return fallo("la dirección no es HTTPS: " + peticion.url);
  // In libcurl, a zero CURLOPT_TIMEOUT_MS means no time-out at all, so a zero or negative limit is
  // refused here rather than passed on.
  if (peticion.limite_total && peticion.limite_total->count() <= 0)
    return fallo("el límite de tiempo no es válido");
  iniciar_curl();
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                 curl_easy_cleanup);
  if (!curl) return fallo("no se pudo preparar la descarga");

  Transferencia t;
  t.curl = curl.get();
  t.recibir = &recibir;
  t.tope = peticion.tope;
  // Starts empty so that the message falls back to curl_easy_strerror when libcurl writes nothing
  // into it.
  char error[CURL_ERROR_SIZE] = "";
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, peticion.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  // With this off, a 4xx or 5xx answer still completes as CURLE_OK, and its status reaches the
  // caller in Respuesta.
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 0L);
  // Time-outs by signal would reach other threads of the program.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  if (peticion.limite_total)
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(peticion.limite_total->count()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  // A limit of 1 byte per second over sin_datos seconds stops the transfer once nothing arrives
  // for that long.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(peticion.sin_datos.count()));
  // Lets libcurl refuse a body whose announced length exceeds tope before any of it arrives. When
  // no length is announced, al_recibir's count still enforces the cap.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(peticion.tope));
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Velmar Zelto");
  if (peticion.autoridades) curl_easy_setopt(c, CURLOPT_CAINFO, peticion.autoridades->c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, al_recibir);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);

  const CURLcode codigo = curl_easy_perform(c);
  // Checked before codigo, since an abort from al_recibir shows up only as CURLE_WRITE_ERROR.
  if (t.demasiado_grande || codigo == CURLE_FILESIZE_EXCEEDED)
    return fallo("la descarga es demasiado grande");
  if (t.rechazada) return fallo("la descarga se detuvo");
  if (codigo != CURLE_OK)
    return fallo("no se pudo descargar " + peticion.url + ": " +
                 (error[0] ? error : curl_easy_strerror(codigo)));
  Respuesta r;
  // This is the status after any redirects. When it is not 200, al_recibir dropped its body.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.estado);
  return r;
}

}  // namespace zelto::plataforma::actualizacion
