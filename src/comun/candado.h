// A mutual-exclusion lock that becomes unusable when a thread ends abnormally
// (an exception escapes) while holding it, and stays so for the rest of the process.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>

namespace zelto {

class Candado {
 public:
  class Guarda {
   public:
    explicit Guarda(Candado& c) : candado_(c), excepciones_(std::uncaught_exceptions()) {
      candado_.mutex_.lock();
    }
    ~Guarda() {
      // Unwinding past a held lock means the guarded value may be half-written.
      if (std::uncaught_exceptions() > excepciones_) candado_.envenenado_ = true;
      candado_.mutex_.unlock();
    }
    Guarda(const Guarda&) = delete;
    Guarda& operator=(const Guarda&) = delete;
    // Whether the lock was usable when it was taken.
    bool usable() const { return !candado_.envenenado_; }

   private:
    Candado& candado_;
    int excepciones_;
  };

  Guarda tomar() { return Guarda(*this); }
  bool usable() const { return !envenenado_; }

 private:
  std::mutex mutex_;
  std::atomic<bool> envenenado_{false};
};

}  // namespace zelto
