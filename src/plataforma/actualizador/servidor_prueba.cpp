// The loopback HTTPS server of the updater's tests, over OpenSSL.
#include "src/plataforma/actualizador/servidor_prueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace zelto::plataforma::actualizacion::prueba {

namespace {

// Every setup failure becomes an exception whose message starts with "servidor de prueba: ".
void exigir(bool condicion, const char* que) {
  if (!condicion) throw std::runtime_error(std::string("servidor de prueba: ") + que);
}

void agregar_extension(X509* cert, int nid, const char* valor) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Issuer and subject are both `cert`, as the certificate signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
  exigir(ext != nullptr, "extensión");
  // X509_add_ext stores its own copy, so the local extension is freed right after.
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A P-256 key and a certificate for 127.0.0.1 that signs itself.
SSL_CTX* contexto_con_certificado(const std::filesystem::path& destino) {
  EVP_PKEY* llave = EVP_EC_gen("P-256");
  exigir(llave != nullptr, "llave");
  X509* cert = X509_new();
  // Zero-based: 2 means an X.509 v3 certificate, which is needed to carry extensions.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from an hour back to a day ahead, so a small clock difference does not make it not yet
  // valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, llave);
  X509_NAME* nombre = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, nombre);
  // CA:TRUE lets the client trust this same certificate as its CA file.
  agregar_extension(cert, NID_basic_constraints, "critical,CA:TRUE");
  // Clients match the host against subjectAltName, and url() always names 127.0.0.1.
  agregar_extension(cert, NID_subject_alt_name, "IP:127.0.0.1");
  exigir(X509_sign(cert, llave, EVP_sha256()) > 0, "firma del certificado");

  FILE* archivo = std::fopen(destino.c_str(), "w");
  exigir(archivo != nullptr, "archivo del certificado");
  PEM_write_X509(archivo, cert);
  std::fclose(archivo);

  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  exigir(ctx != nullptr, "contexto TLS");
  exigir(SSL_CTX_use_certificate(ctx, cert) == 1 && SSL_CTX_use_PrivateKey(ctx, llave) == 1,
         "certificado");
  // The context keeps its own references to the certificate and key, so the local ones are
  // released here.
  X509_free(cert);
  EVP_PKEY_free(llave);
  return ctx;
}

bool escribir(SSL* ssl, std::string_view datos) {
  while (!datos.empty()) {
    const int n =
        SSL_write(ssl, datos.data(), static_cast<int>(std::min<std::size_t>(datos.size(), 16384)));
    if (n <= 0) return false;
    datos.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

ServidorHttps::ServidorHttps(const std::filesystem::path& carpeta)
    : certificado_(carpeta / "certificado.pem") {
  // A client that gives up mid-answer (a refused certificate, a time-out under test)
  // must be a failed write, not a signal that ends the whole test program.
  std::signal(SIGPIPE, SIG_IGN);
  contexto_ = contexto_con_certificado(certificado_);
  escucha_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  exigir(escucha_ >= 0, "socket");
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  // Port 0 (from the zeroed address) lets the kernel pick a free port; getsockname then reads
  // which one.
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  exigir(bind(escucha_, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion) == 0, "bind");
  exigir(listen(escucha_, 16) == 0, "listen");
  socklen_t largo = sizeof direccion;
  getsockname(escucha_, reinterpret_cast<sockaddr*>(&direccion), &largo);
  puerto_ = ntohs(direccion.sin_port);
  // The accepting thread starts last, once the socket, the port and the context are ready.
  aceptador_ = std::thread([this] { aceptar(); });
}

ServidorHttps::~ServidorHttps() {
  // shutdown makes the blocked accept4 fail; aceptar then sees parar_ set and returns.
  parar_ = true;
  shutdown(escucha_, SHUT_RDWR);  // wakes the accept
  // The acceptor is joined before hilos_ is taken, so no new thread can be added after the swap.
  aceptador_.join();
  close(escucha_);
  std::vector<std::thread> hilos;
  {
    std::lock_guard guarda(candado_);
    hilos.swap(hilos_);
  }
  // Joined outside the lock: each atender thread takes candado_ itself, and holding it here would
  // deadlock.
  for (auto& h : hilos) h.join();
  // Freed only after every connection thread has finished using the context.
  SSL_CTX_free(static_cast<SSL_CTX*>(contexto_));
}

void ServidorHttps::responder(const std::string& ruta, Respuesta respuesta) {
  std::lock_guard guarda(candado_);
  // A later answer for the same path replaces the earlier one.
  respuestas_[ruta] = std::move(respuesta);
}

std::vector<std::string> ServidorHttps::pedidos() const {
  std::lock_guard guarda(candado_);
  return pedidos_;
}

std::string ServidorHttps::url(std::string_view ruta) const {
  return "https://127.0.0.1:" + std::to_string(puerto_) + std::string(ruta);
}

void ServidorHttps::aceptar() {
  while (!parar_) {
    const int cliente = accept4(escucha_, nullptr, nullptr, SOCK_CLOEXEC);
    if (cliente < 0) {
      // Any other accept failure is retried, since only a stop ends the loop.
      if (parar_) return;
      continue;
    }
    std::lock_guard guarda(candado_);
    hilos_.emplace_back([this, cliente] { atender(cliente); });
  }
}

void ServidorHttps::atender(int cliente) {
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(contexto_));
  SSL_set_fd(ssl, cliente);
  std::string pedido;
  bool leido = false;
  if (SSL_accept(ssl) == 1) {
    char espacio[4096];
    // Reads until the blank line that ends the headers, or until 64 KiB have arrived; a request
    // that never ends its headers gets no answer at all.
    while (pedido.find("\r\n\r\n") == std::string::npos && pedido.size() < 65536) {
      const int n = SSL_read(ssl, espacio, sizeof espacio);
      if (n <= 0) break;
      pedido.append(espacio, static_cast<std::size_t>(n));
    }
    leido = pedido.find("\r\n\r\n") != std::string::npos;
  }
  if (leido) {
    // "GET /ruta HTTP/1.1"
    const std::size_t inicio = pedido.find(' ') + 1;
    const std::string ruta = pedido.substr(inicio, pedido.find(' ', inicio) - inicio);
    const bool cabeza = pedido.rfind("HEAD ", 0) == 0;
    // Paths never given to responder get this 404 answer.
    Respuesta r{404, "no existe", Respuesta::Modo::completa, {}};
    {
      std::lock_guard guarda(candado_);
      // Only the request line is recorded, without the headers.
      pedidos_.push_back(pedido.substr(0, pedido.find("\r\n")));
      if (auto it = respuestas_.find(ruta); it != respuestas_.end()) r = it->second;
    }
    while (retenido_ && !parar_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (r.modo == Respuesta::Modo::detenida) {
      // Hold the connection open, sending nothing, until the client leaves.
      while (!parar_) {
        pollfd p{cliente, POLLIN, 0};
        // A 50 ms poll keeps parar_ checked; a recv of 0 or less means the client closed the
        // connection.
        if (poll(&p, 1, 50) > 0) {
          char c;
          if (recv(cliente, &c, 1, 0) <= 0) break;
        }
      }
    } else {
      // The reason phrase is arbitrary; only the status number matters here.
      std::string cabecera = "HTTP/1.1 " + std::to_string(r.estado) + " X\r\n";
      if (r.modo != Respuesta::Modo::sin_largo)
        cabecera += "Content-Length: " + std::to_string(r.cuerpo.size()) + "\r\n";
      cabecera += "Connection: close\r\n";
      if (!r.ubicacion.empty()) cabecera += "Location: " + r.ubicacion + "\r\n";
      cabecera += "\r\n";
      // For cortada, a 10-byte body is announced as Content-Length 10 but only 5 bytes are sent.
      std::string_view cuerpo = r.modo == Respuesta::Modo::cortada
                                    ? std::string_view(r.cuerpo).substr(0, r.cuerpo.size() / 2)
                                    : r.cuerpo;
      // HEAD gets the same headers, including the full Content-Length, but no body.
      if (cabeza) cuerpo = {};
      // A cut answer skips SSL_shutdown, so the connection ends without a TLS close and the client
      // sees truncation; sin_largo ends its body with that close.
      if (escribir(ssl, cabecera) && escribir(ssl, cuerpo) && r.modo != Respuesta::Modo::cortada)
        SSL_shutdown(ssl);
    }
  }
  SSL_free(ssl);
  close(cliente);
}

}  // namespace zelto::plataforma::actualizacion::prueba
