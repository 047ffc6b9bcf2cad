#pragma once
// PathHint: the path puzzle's exact-solver help, run off the main thread so no frame waits for it.
// ShowHint marks the next correct cell from the player's current line: the solver looks for a way
// to finish the line as drawn, and when there is none it cuts the line back to the longest start
// that can still be finished and says so. LevelStarted checks, the first time a level is played,
// that it can be finished at all, and tells the player plainly when it cannot.
// Each search runs on a worker thread; its answer comes back through TaskManager.ScheduleTask and
// is dropped if the level or the line changed meanwhile.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/ui/Text.h"

#include <memory>
#include <thread>
#include <vector>

namespace Tolvane {

class PathPuzzle;

class PathHint : public Engine::Component {
public:
    // "pathpuzzle.level." + number + ".checked" = 1 once a level was proven solvable.
    static std::string CheckedKey(int levelIndex);

    Engine::Handle<PathPuzzle> puzzle;
    Engine::Handle<Engine::UI::Text> message;

    void ShowHint();
    void LevelStarted();
    bool Busy() const { return m_busy; }
    // Waits for the running search to finish (its answer still arrives with the next task run).
    // For tests and shutdown only: the game never calls it from a frame.
    void WaitForSearch();

    // What a search found. `keep` is the length of the line that can be finished (the whole line
    // when it can), `next` the cell that follows it; `solvable` false when even the start cannot.
    struct Answer {
        bool solvable = false;
        bool gaveUp = false;
        int keep = 0;
        Engine::Int2 next{-1, -1};
    };
    static Answer Search(const struct GameBoardDefinition& level, const std::vector<Engine::Int2>& path);

    void Update() override;
    void OnDestroy() override;

private:
    void Run(bool levelCheck);
    void Deliver(const Answer& answer, bool levelCheck, int generation, int levelIndex);
    void Say(const std::string& text);

    std::thread m_worker;
    bool m_busy = false;
    int m_generation = 0; // bumped when the level or the line changes
    std::size_t m_pathLength = 0;
    int m_levelIndex = -1;
    Engine::Int2 m_marked{-1, -1};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Tolvane
