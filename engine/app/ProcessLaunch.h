#pragma once
// Starting another program directly (no shell), for the app module's own files.

#include <string>
#include <sys/types.h>
#include <vector>

namespace Engine::AppProcess {

// Starts argv[0], looked up in PATH, with exactly these arguments. Returns 0 and the child's id in
// `pid`, or the errno why it could not be started.
int Spawn(const std::vector<std::string>& argv, pid_t& pid);
// Spawn, and reap the child in the background when it ends.
int SpawnDetached(const std::vector<std::string>& argv);

} // namespace Engine::AppProcess
