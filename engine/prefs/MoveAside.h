#pragma once
// Moves a file that cannot be used out of the way without ever overwriting another file:
// "<file>.bad-<stamp>", then "<file>.bad-<stamp>-2", ... The first free name wins.

#include <filesystem>
#include <string_view>
#include <system_error>

namespace Engine {

// Returns the new path, or an empty path with `error` set when the file could not be moved.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view stamp,
                                std::error_code& error);

// Renames `from` to `to` only when `to` does not exist yet; false with `error` set otherwise.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& error);

} // namespace Engine
