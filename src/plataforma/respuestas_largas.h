// The replies too long for the page bridge's message channel, kept until the page has
// fetched them a part at a time from the app's own address.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zelto::plataforma {

class RespuestasLargas {
 public:
  // `bytes` bounds what is kept for the page, `parte` is the size of one fetch.
  RespuestasLargas(std::size_t bytes, std::size_t parte);
  RespuestasLargas(const RespuestasLargas&) = delete;
  RespuestasLargas& operator=(const RespuestasLargas&) = delete;

  // Keeps `cuerpo` under a token of its own, unguessable, and answers it. A page that goes
  // away before fetching its reply leaves it here, so past the bound the oldest replies the
  // page never began to fetch go first; one it is fetching stays to its last part.
  // Nothing when the replies being fetched alone pass the bound: this one is refused
  // rather than any of theirs dropped.
  std::optional<std::string> guardar(std::string cuerpo);

  // Part N of the reply under a token, from the end of its address ("<token>/<N>"); the
  // last part lets go of the reply. Nothing when there is none.
  std::optional<std::string> parte(std::string_view token_y_parte);

  // How many parts a reply of `largo` bytes is fetched in.
  std::size_t partes_de(std::size_t largo) const { return (largo + parte_ - 1) / parte_; }

 private:
  struct Guardada {
    std::string cuerpo;
    bool empezada = false;  // the page asked for a part of it
  };

  const std::size_t limite_;
  const std::size_t parte_;
  std::mutex mutex_;
  std::map<std::string, Guardada> guardadas_;  // guarded by mutex_
  std::deque<std::string> orden_;              // guarded by mutex_: tokens, oldest first
  std::size_t bytes_ = 0;                      // guarded by mutex_: of every kept reply
};

}  // namespace zelto::plataforma
