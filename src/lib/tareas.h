// The worker pool on which task commands run, so that the thread delivering the
// commands (the window's) never waits on the database, a dialog or a child process.
#pragma once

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

 private:
  void trabajar();

  std::mutex mutex_;
  std::condition_variable hay_trabajo_;
  std::deque<std::function<void()>> cola_;
  bool cerrando_ = false;
  std::vector<std::thread> hilos_;
};

}  // namespace zelto
