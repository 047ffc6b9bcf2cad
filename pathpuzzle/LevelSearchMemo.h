#pragma once
// A bounded memory of path-search states proven dead: a set of visited cells plus the head cell
// from which the unvisited cells cannot be covered. Many move orders reach the same state, so the
// solver looks a state up before searching it again. Keys are compared exactly (the hash only picks
// the slot), so a hit is a proof; when the table is full, newer states overwrite older ones.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tolvane {

class LevelSearchMemo {
public:
    explicit LevelSearchMemo(int cellCount);

    // Flips whether `cell` is visited in the current state.
    void Toggle(int cell);
    // Whether the current visited set with this head is known to be dead.
    bool KnownDead(int head) const;
    // Records the current visited set with this head as dead.
    void MarkDead(int head);

private:
    std::uint64_t Hash(int head) const;
    std::size_t Slot(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash) & (m_heads.size() - 1);
    }
    bool Matches(std::size_t slot, int head) const;
    void Grow();

    std::size_t m_words;
    std::vector<std::uint64_t> m_cellKeys; // random key of each cell
    std::vector<std::uint64_t> m_visited;  // bit set of the current state
    std::uint64_t m_visitedHash = 0;
    // The table: slot i holds words [i * m_words, (i + 1) * m_words) of m_keys; head -1 is empty.
    std::vector<std::uint64_t> m_keys;
    std::vector<std::uint64_t> m_hashes;
    std::vector<int> m_heads;
    std::size_t m_used = 0;
};

} // namespace Tolvane
