/*
 * Remembers dead search states in a hash table where each state has a single possible slot. Toggle
 * keeps a bit set and its running hash in step, and KnownDead and MarkDead both work on that
 * shared state, so the caller must toggle a cell again when it takes a step back.
 */
#include "pathpuzzle/LevelSearchMemo.h"

#include <algorithm>

namespace Tolvane {

namespace {

// Must be a power of two, because Slot masks the hash with size - 1; doubling keeps it so.
constexpr std::size_t kFirstSlots = std::size_t{1} << 10;
// A fixed bound on memory: about 28 MB for boards of up to 128 cells.
constexpr std::size_t kMaxSlots = std::size_t{1} << 20;

std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

} // namespace

// Rounds up to whole 64-bit words: 65 cells need (65 + 63) / 64 = 2.
LevelSearchMemo::LevelSearchMemo(int cellCount)
    : m_words((static_cast<std::size_t>(std::max(cellCount, 1)) + 63) / 64), m_visited(m_words, 0),
      m_keys(kFirstSlots * m_words, 0), m_hashes(kFirstSlots, 0), m_heads(kFirstSlots, -1) {
    m_cellKeys.reserve(static_cast<std::size_t>(cellCount));
    for (int i = 0; i < cellCount; ++i)
        m_cellKeys.push_back(SplitMix(static_cast<std::uint64_t>(i)));
}

void LevelSearchMemo::Toggle(int cell) {
    const auto c = static_cast<std::size_t>(cell);
    m_visited[c / 64] ^= std::uint64_t{1} << (c % 64);
    // XOR undoes itself, so a second toggle restores the old hash.
    m_visitedHash ^= m_cellKeys[c];
}

std::uint64_t LevelSearchMemo::Hash(int head) const {
    return m_visitedHash ^ SplitMix(static_cast<std::uint64_t>(head) + 0x5A5A5A5Aull);
}

// Heads must be 0 or more, as -1 marks an empty slot.
bool LevelSearchMemo::Matches(std::size_t slot, int head) const {
    return m_heads[slot] == head && std::equal(m_visited.begin(), m_visited.end(),
                                               m_keys.begin() + static_cast<std::ptrdiff_t>(slot * m_words));
}

bool LevelSearchMemo::KnownDead(int head) const {
    return Matches(Slot(Hash(head)), head);
}

void LevelSearchMemo::MarkDead(int head) {
    // Growing comes before the slot is computed, since the slot depends on the table size.
    if (m_used * 2 > m_heads.size() && m_heads.size() < kMaxSlots)
        Grow();
    const auto hash = Hash(head);
    const auto slot = Slot(hash);
    if (m_heads[slot] < 0)
        ++m_used;
    m_heads[slot] = head;
    m_hashes[slot] = hash;
    std::copy(m_visited.begin(), m_visited.end(),
              m_keys.begin() + static_cast<std::ptrdiff_t>(slot * m_words));
}

void LevelSearchMemo::Grow() {
    const auto keys = std::move(m_keys);
    const auto hashes = std::move(m_hashes);
    const auto heads = std::move(m_heads);
    const auto slots = heads.size() * 2;
    m_keys.assign(slots * m_words, 0);
    m_hashes.assign(slots, 0);
    m_heads.assign(slots, -1);
    m_used = 0;
    for (std::size_t i = 0; i < heads.size(); ++i) {
        if (heads[i] < 0)
            continue;
        // The stored hash gives the new slot without the old visited set. Doubling adds one mask
        // bit, so an entry in slot 5 of 1024 moves to 5 or 1029.
        const auto slot = Slot(hashes[i]);
        if (m_heads[slot] < 0)
            ++m_used;
        m_heads[slot] = heads[i];
        m_hashes[slot] = hashes[i];
        std::copy_n(keys.begin() + static_cast<std::ptrdiff_t>(i * m_words), m_words,
                    m_keys.begin() + static_cast<std::ptrdiff_t>(slot * m_words));
    }
}

} // namespace Tolvane
