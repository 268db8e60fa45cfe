// How this process's allocator gives large blocks back to the system.
#pragma once

#include <cstddef>

namespace zelto::plataforma {

// From this size on a block has a mapping of its own, given back to the system when it
// is freed.
inline constexpr std::size_t kBloqueGrande = 1024 * 1024;

// A reply of many rows or a receipt is built in one block of megabytes on whichever
// thread read it. With the allocator's own rule, a block that size once freed raises the
// bar for the next ones, which then come from that thread's heap and stay there, a
// little apart from each other, after they are freed: a few rounds of the long lists
// held hundreds of megabytes that nothing used. Every block of kBloqueGrande or more is
// mapped on its own instead. Called at the start of main, before other threads start.
void devolver_bloques_grandes();

// Hands the system back every whole page the allocator holds free, in the heap of every
// thread. Memory freed on a worker stays in that worker's own heap, and only that worker
// reuses it: a statement stopped midway on each of four workers left four times its
// memory behind. Any thread; it walks every heap, so it is for after such rare work.
void devolver_memoria_libre();

}  // namespace zelto::plataforma
