// Levels and progress of the path puzzle: starting, stepping through and completing levels.
#include "pathpuzzle/PathPuzzle.h"

#include "audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameManager.h"
#include "pool/PoolManager.h"
#include "scores/PlayerStats.h"
#include "scores/SocialManager.h"

#include <algorithm>

namespace Tolvane {

using Engine::Rgba;
using Engine::Vec3;

namespace {

// min(value, count - 1), then at least 0: an empty list still reads 0.
int ClampLevel(int value, int count) {
    // The lower bound must come last: with count 0, min(3, -1) gives -1 and max lifts it to 0,
    // while value 7 of 5 levels gives 4.
    return std::max(std::min(value, count - 1), 0);
}

} // namespace

int PathPuzzle::CurrentLevelIndex() const {
    return ClampLevel(PlayerStats::GetInt(CURRENT_LEVEL_KEY, 0), LevelCount());
}

// Callers may pass an index one step outside the list, as PrevLevel and AdvanceLevel do; it is
// stored clamped.
void PathPuzzle::SetCurrentLevelIndex(int value) {
    PlayerStats::SetInt(CURRENT_LEVEL_KEY, ClampLevel(value, LevelCount()));
}

// The default of -1 means no level has been completed, which keeps it distinct from index 0, the
// first level completed.
int PathPuzzle::HighestLevelIndex() {
    return PlayerStats::GetInt(HIGHEST_LEVEL_KEY, -1);
}

void PathPuzzle::SetHighestLevelIndex(int value) {
    PlayerStats::SetInt(HIGHEST_LEVEL_KEY, value);
}

void PathPuzzle::StartGame() {
    StartGame(true);
}

void PathPuzzle::StartGame(bool randomMusic) {
    if (randomMusic)
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlayRandomMusic();
    StartCurrentLevel();
}

void PathPuzzle::StartCurrentLevel() {
    if (gameLevels.empty()) {
        Engine::Log::Error("PathPuzzle: no levels to play", this);
        return;
    }
    // A store written while the level list was longer: bring the index back into the list for good.
    if (PlayerStats::GetInt(CURRENT_LEVEL_KEY, 0) != CurrentLevelIndex())
        SetCurrentLevelIndex(CurrentLevelIndex());

    const int current = CurrentLevelIndex();
    if (prevButton)
        prevButton->SetInteractable(current > 0);
    // Next opens only once the current level has been completed: with a highest index of 2, levels
    // 0 to 2 offer it and level 3 does not. The last level never does.
    if (nextButton)
        nextButton->SetInteractable(HighestLevelIndex() >= current && current < LevelCount() - 1);
    PlayerStats::SetInt(CURRENT_LEVEL_NUMBER_KEY, current + 1);

    if (colors.empty()) {
        Engine::Log::Warning("PathPuzzle: no path colours, drawing in white", this);
        m_color = Engine::Colors::White;
    } else {
        m_color = colors[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(colors.size())))];
    }
    if (spriteBackground)
        spriteBackground->SetRandomBackground(true);

    // Taken as a member because the drawing code reads its cells and block count on every step.
    m_currentLevel = gameLevels[static_cast<std::size_t>(current)];
    m_gameComplete = false;
    if (gameBoard)
        gameBoard->GenerateBoard(m_currentLevel, true);

    // The path restarts after the board is generated, since UpdateTextures paints only cells that
    // have a slot. m_current must equal the last cell of m_selected, as steps are measured from
    // it.
    m_selected.clear();
    m_selected.push_back(m_currentLevel.start);
    m_current = m_currentLevel.start;
    UpdateTextures();
}

// On the first level the index -1 is clamped to 0, so that level simply starts again.
void PathPuzzle::PrevLevel() {
    SetCurrentLevelIndex(CurrentLevelIndex() - 1);
    StartGame(false);
}

void PathPuzzle::SkipLevel() {
    const int current = CurrentLevelIndex();
    if (current > HighestLevelIndex())
        return;
    if (current < LevelCount() - 1) {
        SetCurrentLevelIndex(current + 1);
        StartGame(false);
    }
}

// Reached from SelectBlock when the path has as many cells as the level's block count, and from
// SkipToLastLevel without any path.
void PathPuzzle::AdvanceLevel() {
    const int count = LevelCount();
    if (count == 0) {
        Engine::Log::Error("PathPuzzle: no levels to complete", this);
        return;
    }
    // Read before the stored index moves on, because the records below refer to the level just
    // finished.
    const int completed = CurrentLevelIndex();
    const bool last = completed == count - 1;

    if (CameraController* camera = cameraZoom.Get())
        SpawnParticles(camera->CenterScreen(), Engine::Colors::White, kCompletionParticles);

    PlayerStats::SetInt(TOTAL_LEVEL_KEY, count);
    PlayerStats::SetInt(LAST_LEVEL_KEY, completed + 1);
    // Replaying an earlier level leaves the record alone; equality still passes, so the fraction
    // is refreshed if the level count has changed. Finishing index 4 of 20 stores 5 / 20 = 0.25.
    if (completed >= HighestLevelIndex()) {
        SetHighestLevelIndex(completed);
        PlayerStats::SetFloat(HIGHEST_LEVEL_NUMBER_KEY, static_cast<float>((completed + 1.0) / count));
    }
    // From here MouseDown, MouseMove, Move and ResetPath do nothing until StartCurrentLevel clears
    // the flag.
    m_gameComplete = true;

    SetCurrentLevelIndex(completed + 1);
    // Read back after clamping: finishing index 19 of 20 keeps number 20 instead of 21.
    PlayerStats::SetInt(CURRENT_LEVEL_NUMBER_KEY, CurrentLevelIndex() + 1);

    if (GameManager* game = GameManager::Instance())
        game->SetState(last ? "GameComplete" : "LevelComplete");

    if (SocialManager* social = SocialManager::Instance())
        social->ReportScore(HighestLevelIndex() + 1, socialProfile.LeaderboardId(), [](bool success) {
            Engine::Log::Info(std::string("SCORE REPORTED: ") + (success ? "True" : "False"));
        });
}

void PathPuzzle::SkipToLastLevel() {
    // With 20 levels this completes index 15 and leaves 16 as current; with fewer than five it
    // completes index 0.
    SetCurrentLevelIndex(LevelCount() - 5);
    AdvanceLevel();
}

void PathPuzzle::SpawnParticle(Vec3 position, Rgba color) {
    PoolSystem::PoolManager* pool = PoolSystem::PoolManager::Instance();
    if (!pool || !particleTemplate)
        return;
    Engine::SceneObject* particle = pool->Spawn(particleTemplate);
    if (!particle)
        return;
    particle->GetTransform().SetPosition(position);
    if (auto* sprite = particle->GetComponent<Engine::SpriteRenderer>())
        sprite->SetColor(color);
    if (auto* body = particle->GetComponent<Engine::Rigidbody2D>()) {
        const float x = Engine::Random::Range(-2.0f, 2.0f);
        const float y = Engine::Random::Range(3.0f, 10.0f);
        body->AddForce({x, y}, Engine::ForceMode2D::Impulse);
        // Subtracting 0.5 lets the spin go either way: a value of 0.9 gives 4, and 0.1 gives -4.
        body->AddTorque((Engine::Random::Value() - 0.5f) * 10.0f, Engine::ForceMode2D::Impulse);
    }
}

void PathPuzzle::SpawnParticles(Vec3 position, Rgba color, int count) {
    for (int i = 0; i < count; ++i)
        SpawnParticle(position, color);
}

} // namespace Tolvane
