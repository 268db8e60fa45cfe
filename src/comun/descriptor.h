// An open file descriptor that is closed however the code that uses it ends, and the
// one loop that writes a whole text to a descriptor.
#pragma once

#include <unistd.h>

#include <string_view>

#include "src/comun/resultado.h"

namespace zelto {

// Writes all of `datos`, as many times as the system takes part of it (an interrupted
// call is retried). A failure is the system's full error text; what was written stays.
Hecho escribir_todo(int fd, std::string_view datos);

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }
  // Closes now and reports what close said: on some file systems a failed write
  // shows up only here.
  int cerrar() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

}  // namespace zelto
