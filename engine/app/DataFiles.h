#pragma once
// Where the game's data files (levels, pieces, and every other JSON asset) are found at run time.
// Nothing absolute is compiled in: the root is, in this order, the one given on the command line,
// then `share/tolvane` beside the executable's `bin/` (an installed game), then the same folder of a
// build tree, where the build links it to the source's `data/`.

#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class DataFiles {
public:
    // The folder the running executable lives in (empty when the system cannot tell).
    static std::filesystem::path ExecutableDir();
    // The candidate roots in lookup order: `overrideRoot` when not empty, then <exe>/../share/tolvane.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& overrideRoot);
    // The first candidate that holds `probe` (a file every data root has); empty when none does.
    static std::filesystem::path FindRoot(const std::filesystem::path& overrideRoot,
                                          const std::string& probe);
};

} // namespace Engine
