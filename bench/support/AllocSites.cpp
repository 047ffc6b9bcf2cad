// Prints the allocation sites recorded by the counter (kept apart from the replaced operator new,
// whose inlining into this code's containers would confuse the compiler's new/delete pairing).
#include "bench/support/AllocCounter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <string>
#include <vector>

using Bench::Detail::Site;

void Bench::PrintAllocationSites(int maxStacks) {
    // Tracing stops first, since the containers below allocate on this thread and would otherwise
    // add to the table being read.
    TraceAllocations(false);
    int siteCount = 0;
    std::uint64_t untracked = 0;
    const Site* sites = Detail::Sites(siteCount, untracked);
    std::vector<const Site*> order;
    for (int i = 0; i < siteCount; ++i)
        order.push_back(&sites[i]);
    // Sorting before the cut keeps the stacks with the most calls; only pointers move, and the
    // table stays as recorded.
    std::sort(order.begin(), order.end(), [](const Site* a, const Site* b) { return a->count > b->count; });
    if (static_cast<int>(order.size()) > maxStacks)
        order.resize(static_cast<std::size_t>(maxStacks));
    // One addr2line per module over all wanted addresses.
    std::map<std::string, std::vector<std::uintptr_t>> offsets;
    for (const Site* s : order)
        for (int f = 2; f < s->depth; ++f) { // skip Record and the wrapper
            Dl_info info{};
            // A frame holds a return address, just past its call, so subtracting 1 lands inside
            // the call instruction and names the right source line. Subtracting the load base
            // makes it relative to the module: frame 0x5235 with base 0x5000 gives 0x234.
            if (dladdr(s->frames[f], &info) && info.dli_fname)
                offsets[info.dli_fname].push_back(reinterpret_cast<std::uintptr_t>(s->frames[f]) - 1 -
                                                  reinterpret_cast<std::uintptr_t>(info.dli_fbase));
        }
    // Keyed by module as well as offset, because two modules can share an offset.
    std::map<std::pair<std::string, std::uintptr_t>, std::string> names;
    for (auto& [module, offs] : offsets) {
        std::string cmd = "addr2line -C -f -s -e '" + module + "'";
        char hex[32];
        for (std::uintptr_t o : offs) {
            std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(o));
            cmd += hex;
        }
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char fn[4096], line[4096];
            // With -f, addr2line prints two lines per address, function then file and line, in the
            // order asked, so reading pairs in step with offs matches each name to its offset.
            // Short output ends the loop and leaves the remaining offsets unnamed.
            for (std::uintptr_t o : offs) {
                if (!std::fgets(fn, sizeof fn, p) || !std::fgets(line, sizeof line, p))
                    break;
                fn[std::strcspn(fn, "\n")] = 0;
                line[std::strcspn(line, "\n")] = 0;
                std::string f = fn;
                if (f.size() > 120)
                    f = f.substr(0, 120) + "...";
                names[{module, o}] = f + "  " + line;
            }
            pclose(p);
        }
    }
    for (const Site* s : order) {
        std::fprintf(stderr, "== %llu heap calls at:\n", static_cast<unsigned long long>(s->count));
        for (int f = 2; f < s->depth; ++f) {
            Dl_info info{};
            if (!dladdr(s->frames[f], &info) || !info.dli_fname)
                continue;
            // Must be the same formula as in the collecting pass, or the lookup misses; operator[]
            // then yields an empty name and the line shows only the module.
            const auto off = reinterpret_cast<std::uintptr_t>(s->frames[f]) - 1 -
                             reinterpret_cast<std::uintptr_t>(info.dli_fbase);
            const char* base = std::strrchr(info.dli_fname, '/');
            std::fprintf(stderr, "   %s [%s]\n", names[{info.dli_fname, off}].c_str(),
                         base ? base + 1 : info.dli_fname);
        }
    }
    // Calls that found the site table full have no stack to print, so only their total appears.
    if (untracked)
        std::fprintf(stderr, "== %llu more heap calls at other sites\n",
                     static_cast<unsigned long long>(untracked));
}
