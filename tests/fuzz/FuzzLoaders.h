#pragma once
// The data-file loaders under fuzzing: one entry per file kind, shared by the libFuzzer targets
// (one executable each) and by the regular test that replays their corpora and crash cases.

#include <string_view>

namespace Tolvane::Fuzz {

struct Loader {
    const char* name; // also the folder of its corpus and crash cases
    // Loads `text` as that kind of file; aborts when the loader breaks a promise of its own.
    void (*load)(std::string_view text);
};

// Every loader; the list ends with a null name.
extern const Loader kLoaders[];

const Loader* FindLoader(std::string_view name);

} // namespace Tolvane::Fuzz
