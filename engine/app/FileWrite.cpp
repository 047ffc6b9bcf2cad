// Application::WriteAllBytes: a whole file replaced at once through a temporary file and rename.

#include "engine/app/Application.h"
#include "engine/core/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

bool Fail(const std::filesystem::path& path, std::string_view reason) {
    Log::Error("Application.WriteAllBytes: could not write '" + path.string() + "': " + std::string(reason));
    return false;
}

// A name beside the target, unique to this process and call, so two writers never share one.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool Application::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    if (path.empty())
        return Fail(path, "no path given");
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = TemporaryBeside(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(path, std::strerror(errno));

    // Everything must reach the disk before the rename makes it the file.
    const bool written = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Fail(path, std::strerror(error));
    }
    return true;
}

} // namespace Engine
