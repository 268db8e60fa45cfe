// The worker pool of the task commands.
#include "src/lib/tareas.h"

namespace zelto {

Tareas::Tareas(unsigned hilos) {
  // With zero threads, launched work would never run, so the pool keeps at least one.
  if (hilos == 0) hilos = 1;
  for (unsigned i = 0; i < hilos; ++i) hilos_.emplace_back([this] { trabajar(); });
}

Tareas::~Tareas() {
  {
    std::lock_guard<std::mutex> l(mutex_);
    // The flag is set under the lock so that a worker between its predicate check and its wait
    // cannot miss the notify_all.
    cerrando_ = true;
  }
  hay_trabajo_.notify_all();
  for (auto& h : hilos_) h.join();
}

void Tareas::lanzar(std::function<void()> trabajo) {
  {
    std::lock_guard<std::mutex> l(mutex_);
    cola_.push_back(std::move(trabajo));
  }
  hay_trabajo_.notify_one();
}

void Tareas::trabajar() {
  for (;;) {
    std::function<void()> trabajo;
    {
      std::unique_lock<std::mutex> l(mutex_);
      hay_trabajo_.wait(l, [this] { return cerrando_ || !cola_.empty(); });
      // A worker leaves only when the queue is empty, so on shutdown the queued work still drains
      // before the joins.
      if (cola_.empty()) return;
      trabajo = std::move(cola_.front());
      cola_.pop_front();
      // The count rises under the same lock as the pop, so esperar_sin_trabajo never sees an empty
      // queue while a taken job is uncounted.
      ++corriendo_;
    }
    trabajo();
    {
      std::lock_guard<std::mutex> l(mutex_);
      --corriendo_;
    }
    sin_trabajo_.notify_all();
  }
}

bool Tareas::esperar_sin_trabajo(std::chrono::milliseconds espera) {
  std::unique_lock<std::mutex> l(mutex_);
  return sin_trabajo_.wait_for(l, espera, [this] { return cola_.empty() && corriendo_ == 0; });
}

Tareas& tareas_de_agentes() {
  // The pool is allocated and never deleted, so its destructor never runs and its threads are
  // never joined.
  static auto* agentes = new Tareas(kHilosAgentes);
  return *agentes;
}

}  // namespace zelto
