/*
 * Moves a tutorial on by watching how many board slots are filled. Update compares the count with
 * the previous frame's: a rise means a drop, a fall a cleared line.
 */
#include "game/TutorialCoach.h"

#include "blockpuzzle/GameBoard.h"
#include "engine/core/Time.h"
#include "framework/TutorialPanel.h"

namespace Tolvane {

int TutorialCoach::Occupied() const {
    const GameBoard* b = board.Get();
    if (!b)
        return 0;
    int n = 0;
    for (const auto& slot : b->Slots())
        if (slot && !slot->free)
            ++n;
    return n;
}

void TutorialCoach::OnEnable() {
    m_step = -1;
}

void TutorialCoach::Update() {
    TutorialPanel* t = tutorial.Get();
    if (!t)
        return;
    const int occupied = Occupied();
    // A newly shown step only records its starting count and restarts the timer, so the move that
    // ended the last step cannot also pass this one.
    if (t->StepIndex() != m_step) {
        m_step = t->StepIndex();
        m_occupied = occupied;
        m_shown = 0.0f;
        return;
    }
    m_shown += Engine::Time::DeltaTime();
    bool done = false;
    switch (m_step) {
    case 0:
        done = occupied > m_occupied;
        break;
    case 1:
        done = occupied < m_occupied;
        break;
    default:
        done = m_shown >= lastStepSeconds || occupied > m_occupied;
        break;
    }
    m_occupied = occupied;
    if (done)
        t->Next();
}

} // namespace Tolvane
