// The libFuzzer entry of one loader's fuzzer; TOLVANE_FUZZ_LOADER names the loader.

#include "tests/fuzz/FuzzLoaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Tolvane::Fuzz::Loader* loader = Tolvane::Fuzz::FindLoader(TOLVANE_FUZZ_LOADER);
    if (!loader)
        std::abort();
    loader->load(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
