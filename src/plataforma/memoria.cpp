// Large blocks mapped on their own, through glibc's allocator settings.
#include "src/plataforma/memoria.h"

#include <malloc.h>

namespace zelto::plataforma {

void devolver_bloques_grandes() {
  // Fixing the bar also turns off the allocator's habit of raising it (and the trim
  // threshold with it) after each large block it frees.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kBloqueGrande));
}

void devolver_memoria_libre() { malloc_trim(0); }

}  // namespace zelto::plataforma
