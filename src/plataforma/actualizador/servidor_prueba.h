// A small HTTPS server on the loopback address for the tests of everything that
// downloads (the updater, the assistant's installer): a fresh self-signed certificate,
// fixed answers per path, and answers that stall, are cut or come without a length.
#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zelto::plataforma::actualizacion::prueba {

struct Respuesta {
  enum class Modo {
    completa,   // the whole body
    cortada,    // announces the whole length, sends half, then closes
    detenida,   // sends nothing until the client gives up or the server stops
    sin_largo,  // announces no length: the body, then the connection closes
  };
  int estado = 200;
  std::string cuerpo;
  Modo modo = Modo::completa;
  std::string ubicacion;  // Location header, for redirects
};

class ServidorHttps {
 public:
  // Writes the certificate (to be trusted as the CA file) into `carpeta`.
  explicit ServidorHttps(const std::filesystem::path& carpeta);
  ~ServidorHttps();
  ServidorHttps(const ServidorHttps&) = delete;
  ServidorHttps& operator=(const ServidorHttps&) = delete;

  // Paths without an answer get 404.
  void responder(const std::string& ruta, Respuesta respuesta);
  std::string url(std::string_view ruta) const;
  // While held, every request waits before it is answered (until released or the
  // server stops): a client can be caught in the middle of its work.
  void retener(bool retenido) { retenido_ = retenido; }
  // Every request line received so far ("GET /x HTTP/1.1", "HEAD /x HTTP/1.1").
  std::vector<std::string> pedidos() const;
  const std::filesystem::path& certificado() const { return certificado_; }

 private:
  void aceptar();
  void atender(int cliente);

  std::filesystem::path certificado_;
  void* contexto_ = nullptr;  // SSL_CTX
  int escucha_ = -1;
  int puerto_ = 0;
  std::atomic<bool> parar_{false};
  std::atomic<bool> retenido_{false};
  mutable std::mutex candado_;  // guards respuestas_, pedidos_ and hilos_
  std::map<std::string, Respuesta> respuestas_;
  std::vector<std::string> pedidos_;
  std::vector<std::thread> hilos_;
  std::thread aceptador_;
};

}  // namespace zelto::plataforma::actualizacion::prueba
