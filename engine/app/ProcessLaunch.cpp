#include "engine/app/ProcessLaunch.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Engine::AppProcess {

int Spawn(const std::vector<std::string>& argv, pid_t& pid) {
    if (argv.empty() || argv[0].empty())
        return EINVAL;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
}

int SpawnDetached(const std::vector<std::string>& argv) {
    pid_t pid = 0;
    if (const int error = Spawn(argv, pid))
        return error;
    // A link handler may run for as long as the browser it started; wait for it off the main thread
    // so it leaves no zombie behind.
    std::thread([pid] {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

} // namespace Engine::AppProcess
