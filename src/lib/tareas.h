// The worker pool on which task commands run, so that the thread delivering the
// commands (the window's) never waits on the database, a dialog or a child process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zelto {

class Tareas {
 public:
  explicit Tareas(unsigned hilos);
  ~Tareas();  // finishes the queued work, then joins
  Tareas(const Tareas&) = delete;
  Tareas& operator=(const Tareas&) = delete;

  void lanzar(std::function<void()> trabajo);
  // Waits until nothing is queued or running, at most `espera`; whether it got there.
  bool esperar_sin_trabajo(std::chrono::milliseconds espera);

 private:
  void trabajar();

  std::mutex mutex_;
  std::condition_variable hay_trabajo_;
  std::condition_variable sin_trabajo_;
  std::deque<std::function<void()>> cola_;
  unsigned corriendo_ = 0;
  bool cerrando_ = false;
  std::vector<std::thread> hilos_;
};

// How many agent runs (status checks, questions, installations, sign-ins) go on at
// once; the rest wait their turn in the agents' own queue.
inline constexpr unsigned kHilosAgentes = 4;

// The assistant's executor, apart from the books' pool: an agent that hangs for its
// whole time limit holds one of these threads, never one a read of the books needs.
// Never destroyed, and its threads live as long as the process: a child started on one
// of them is bound to that thread's life.
Tareas& tareas_de_agentes();

}  // namespace zelto
