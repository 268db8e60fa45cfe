// An open file descriptor that is closed however the code that uses it ends.
#pragma once

#include <unistd.h>

namespace zelto {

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
