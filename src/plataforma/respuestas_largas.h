// The replies too long for the page bridge's message channel, kept until the page has
// fetched them a part at a time from the app's own address.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace zelto::plataforma {

class RespuestasLargas {
 public:
  using Reloj = std::function<std::chrono::steady_clock::time_point()>;

  // The page fetches its parts one after another at once: a reply no part of which was
  // asked for this long was left by its page.
  static constexpr std::chrono::seconds kInactiva{60};

  // `bytes` bounds what is kept for the page, `parte` is the size of one fetch; `reloj`
  // tells how long a reply has waited.
  RespuestasLargas(std::size_t bytes, std::size_t parte,
                   Reloj reloj = &std::chrono::steady_clock::now);
  RespuestasLargas(const RespuestasLargas&) = delete;
  RespuestasLargas& operator=(const RespuestasLargas&) = delete;

  // Keeps `cuerpo`, the reply to a call of page `pagina`, under a token of its own,
  // unguessable, and answers it. Past the bound, counting this reply, the oldest replies
  // the page never began to fetch go first; one it is fetching stays to its last part.
  // Nothing when the replies being fetched and this one alone pass the bound (this one is
  // refused rather than any of theirs dropped), or when that page has gone.
  std::optional<std::string> guardar(std::string cuerpo, std::uint64_t pagina);

  // Part N of the reply under a token, from the end of its address ("<token>/<N>"); the
  // last part lets go of the reply. Nothing when there is none.
  std::optional<std::string> parte(std::string_view token_y_parte);

  // The page that asks now. Each load of the page is a new one: what the one before left
  // half-fetched, or never began, is forgotten, and what is answered to its calls later is
  // not kept.
  std::uint64_t pagina();
  void nueva_pagina();

  // Forgets every reply no part of which was asked for kInactiva.
  void olvidar_inactivas();

  // How many parts a reply of `largo` bytes is fetched in.
  std::size_t partes_de(std::size_t largo) const { return (largo + parte_ - 1) / parte_; }

 private:
  struct Guardada {
    std::string cuerpo;
    bool empezada = false;                         // the page asked for a part of it
    std::chrono::steady_clock::time_point ultima;  // kept, or its last part asked
  };

  void olvidar_inactivas_ya();                                 // mutex_ held
  void olvidar(std::map<std::string, Guardada>::iterator it);  // mutex_ held

  const std::size_t limite_;
  const std::size_t parte_;
  const Reloj reloj_;
  std::mutex mutex_;
  std::map<std::string, Guardada> guardadas_;  // guarded by mutex_
  std::deque<std::string> orden_;              // guarded by mutex_: tokens, oldest first
  std::size_t bytes_ = 0;                      // guarded by mutex_: of every kept reply
  std::uint64_t pagina_ = 0;                   // guarded by mutex_
};

}  // namespace zelto::plataforma
