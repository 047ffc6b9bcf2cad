#include "pathpuzzle/PathSolverMatching.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Tolvane {
namespace {

GameBoardDefinition RandomBoard(std::mt19937& random) {
    GameBoardDefinition level;
    level.width = 4 + static_cast<int>(random() % 4);
    level.height = 4 + static_cast<int>(random() % 4);
    const int area = level.width * level.height;
    level.map.assign(static_cast<std::size_t>(area), 1);
    for (int i = static_cast<int>(random() % static_cast<unsigned>(area / 6 + 1)); i > 0; --i)
        level.map[random() % static_cast<unsigned>(area)] = 0;
    const int start = static_cast<int>(random() % static_cast<unsigned>(area));
    level.map[static_cast<std::size_t>(start)] = 1;
    level.start = {start % level.width, start / level.width};
    level.blockCount = level.CountBlocks();
    return level;
}

bool FreshAnswer(const PathCoverState& state) {
    PathSolverMatching fresh(state);
    fresh.Begin();
    return fresh.Repair();
}

// The solver keeps one matching over a whole search, repairing it on every step and undoing it on
// every step back; whatever the walk, its answer must be the one a matching built for the state
// from nothing gives.
TEST(PathSolverMatchingTest, KeptMatchingAnswersLikeOneBuiltAfresh) {
    std::mt19937 random(5);
    int dead = 0;
    int alive = 0;
    for (int round = 0; round < 300; ++round) {
        const auto level = RandomBoard(random);
        PathCoverState state(level);
        state.Visit(state.CellAt(level.start));
        PathSolverMatching kept(state);
        kept.Begin();
        bool ok = kept.Repair();
        ASSERT_EQ(ok, FreshAnswer(state)) << "round " << round << " at the start";
        for (int move = 0; move < 80; ++move) {
            std::vector<int> free;
            for (const int m : state.Neighbours(state.Path().back()))
                if (m != PathCoverState::kNone && !state.Visited(m))
                    free.push_back(m);
            const bool back = !ok || free.empty() || random() % 3 == 0;
            if (back) {
                if (state.Path().size() == 1)
                    break;
                kept.Retreat();
                state.Unvisit();
            } else {
                state.Visit(free[random() % free.size()]);
                kept.Advance();
            }
            ok = kept.Repair();
            ASSERT_EQ(ok, FreshAnswer(state)) << "round " << round << ", move " << move;
            (ok ? alive : dead)++;
        }
    }
    // Both answers must come up often for the comparison to mean anything.
    EXPECT_GT(dead, 200);
    EXPECT_GT(alive, 200);
}

// Every way of finishing from `state`, as the cell sequences after the head.
void Completions(PathCoverState& state, std::vector<int>& tail, std::vector<std::vector<int>>& out) {
    if (state.Remaining() == 0) {
        out.push_back(tail);
        return;
    }
    for (const int m : state.Neighbours(state.Path().back())) {
        if (m == PathCoverState::kNone || state.Visited(m))
            continue;
        state.Visit(m);
        tail.push_back(m);
        Completions(state, tail, out);
        tail.pop_back();
        state.Unvisit();
    }
}

bool Usable(const PathCoverState& state, const std::vector<std::uint8_t>& steps, int a, int b) {
    const auto& list = state.Neighbours(a);
    for (std::size_t k = 0; k < list.size(); ++k)
        if (list[k] == b)
            return (steps[static_cast<std::size_t>(a)] >> k) & 1u;
    return false;
}

// What the solver cuts on must never lose a way of finishing: wherever one exists, the matching
// can be repaired and every step of every such way is among the usable steps.
TEST(PathSolverMatchingTest, NoWayOfFinishingIsCutAway) {
    std::mt19937 random(11);
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        auto level = RandomBoard(random);
        if (level.width * level.height > 25)
            continue; // all ways of finishing are listed, so keep the boards small
        PathCoverState state(level);
        state.Visit(state.CellAt(level.start));
        PathSolverMatching matching(state);
        matching.Begin();
        for (int move = 0;; ++move) {
            std::vector<int> tail;
            std::vector<std::vector<int>> ways;
            Completions(state, tail, ways);
            const bool repaired = matching.Repair();
            if (!ways.empty()) {
                ASSERT_TRUE(repaired) << "round " << round << ", move " << move;
                const auto& steps = matching.UsableSteps();
                for (const auto& way : ways) {
                    int from = state.Path().back();
                    for (const int to : way) {
                        ASSERT_TRUE(Usable(state, steps, from, to) && Usable(state, steps, to, from))
                            << "round " << round << ", move " << move;
                        from = to;
                    }
                }
                ++checked;
            }
            std::vector<int> free;
            for (const int m : state.Neighbours(state.Path().back()))
                if (m != PathCoverState::kNone && !state.Visited(m))
                    free.push_back(m);
            if (!repaired || free.empty())
                break;
            state.Visit(free[random() % free.size()]);
            matching.Advance();
        }
    }
    EXPECT_GT(checked, 200);
}

} // namespace
} // namespace Tolvane
