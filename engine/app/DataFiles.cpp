/*
 * Picks the data folder by testing an ordered list of candidate roots for one known file; lookup
 * errors become an empty path or a skipped candidate.
 */
#include "engine/app/DataFiles.h"

#include <system_error>

namespace Engine {

std::filesystem::path DataFiles::ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return {};
    return self.parent_path();
}

std::vector<std::filesystem::path> DataFiles::Candidates(const std::filesystem::path& overrideRoot) {
    std::vector<std::filesystem::path> roots;
    if (!overrideRoot.empty())
        roots.push_back(overrideRoot);
    const std::filesystem::path exe = ExecutableDir();
    // For an executable in /opt/game/bin this adds /opt/game/share/tolvane.
    if (!exe.empty())
        roots.push_back(exe.parent_path() / "share" / "tolvane");
    return roots;
}

std::filesystem::path DataFiles::FindRoot(const std::filesystem::path& overrideRoot,
                                          const std::string& probe) {
    for (const std::filesystem::path& root : Candidates(overrideRoot)) {
        std::error_code ec;
        // The error_code overload makes an unreadable root count as a miss, so the next candidate
        // is still tried.
        if (std::filesystem::is_regular_file(root / probe, ec))
            return root;
    }
    return {};
}

} // namespace Engine
