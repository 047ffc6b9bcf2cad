/*
 * Renames in one kernel call that refuses a taken name, or by hard link and unlink where that call
 * is not supported. MoveAside relies on this refusal, not on a separate existence check that
 * another process could outrun.
 */
#include "engine/prefs/MoveAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Engine {

bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& error) {
    error.clear();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error.assign(errno, std::generic_category());
        return false;
    }
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) != 0) {
        error.assign(errno, std::generic_category());
        return false;
    }
    if (::unlink(from.c_str()) != 0) {
        // The error is stored before the second unlink can change errno; that unlink removes the
        // new name, leaving the file under its old one.
        error.assign(errno, std::generic_category());
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view stamp,
                                std::error_code& error) {
    const std::string base = file.string() + ".bad-" + std::string(stamp);
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        if (RenameNoReplace(file, target, error))
            return target;
        // Only a taken name is worth another try; after 1000 of them the error is still
        // file_exists.
        if (error != std::errc::file_exists)
            return {};
    }
    return {};
}

} // namespace Engine
