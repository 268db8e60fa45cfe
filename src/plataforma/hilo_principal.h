// Hands work to the thread that runs the event loop: the toolkit and the web view may
// be touched from that thread only.
#pragma once

#include <functional>

namespace zelto::plataforma {

// Runs `trabajo` on the main thread: at once when called there while the loop runs,
// else queued for the loop. Work queued after the loop ended never runs.
void en_hilo_principal(std::function<void()> trabajo);

// True on the thread that is running the event loop.
bool es_hilo_principal();

}  // namespace zelto::plataforma
