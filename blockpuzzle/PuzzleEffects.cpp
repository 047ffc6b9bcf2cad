// The block puzzle's board effects: old blocks thrown off at a new game, cleared blocks dissolving
// one by one into score particles that fly to the score.

#include "animation/DelayedMoveToTransform.h"
#include "animation/FadeOutDestructor.h"
#include "blockpuzzle/Puzzle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "pool/PoolManager.h"

namespace Tolvane {

using Engine::ForceMode2D;
using Engine::SceneObject;

namespace {

constexpr float kThrowOffSeconds = 2.0f;
constexpr int kThrownSortingOrder = 3; // above the board

// A jump up and sideways with a random spin.
void Kick(Engine::Rigidbody2D& body) {
    // The lift is fixed while the sideways push varies, so blocks thrown together spread out.
    body.AddForce({Engine::Random::Range(-2.0f, 2.0f), 3.0f}, ForceMode2D::Impulse);
    // Subtracting 0.5 lets the spin go either way: a draw of 0.25 gives -0.5, one of 0.75 gives
    // 0.5.
    body.AddTorque((Engine::Random::Value() - 0.5f) * 2.0f, ForceMode2D::Impulse);
}

} // namespace

void Puzzle::DestroyOldBlocksAnimation() {
    Play("point");
    GameBoard* board = gameBoard.Get();
    if (!board)
        return;
    for (const auto& slot : board->Slots()) {
        if (!slot || slot->free)
            continue;
        // The pointer is taken before the slot is freed because the throw below still needs the
        // block. The cell is released at once, while its old block is still fading.
        SceneObject* block = slot->Block();
        slot->Free();
        slot->SetHighlight(false);
        if (!block)
            continue;
        Kick(*block->AddComponent<Engine::Rigidbody2D>());
        block->AddComponent<FadeOutDestructor>()->duration = kThrowOffSeconds;
        if (auto* sprite = block->GetComponent<Engine::SpriteRenderer>())
            sprite->SetSortingOrder(kThrownSortingOrder);
    }
}

// The list is taken by value so that it lives in the routine itself; a reference could dangle once
// the caller has returned and the routine is still waiting between blocks.
Engine::Routine Puzzle::DestroyBlocksAnimation(BlockList blocks, Engine::Rgba color) {
    for (const auto& handle : blocks) {
        SceneObject* block = handle.Get();
        // A block can be destroyed elsewhere during the waits; its handle is then null, and it is
        // skipped without a particle or a pause.
        if (!block) {
            Engine::Log::Error("BLOCK IS NULL!", this);
            continue;
        }
        SpawnParticle(block->GetTransform().Position(), color);
        GetRuntime().Destroy(block);
        Play("point");
        // Spaces the blocks out: with eight of them, the last dissolves about 0.35 seconds after
        // the first.
        co_await Engine::WaitForSeconds(BLOCK_DESTROY_INTERVAL);
    }
}

void Puzzle::SpawnParticle(const Engine::Vec3& position, const Engine::Rgba& color) {
    PoolSystem::PoolManager* pool = PoolSystem::PoolManager::Instance();
    if (!pool || !particleTemplate)
        return;
    SceneObject* particle = pool->Spawn(*pool->GetBucket(particleTemplate, true));
    if (!particle)
        return;
    // Target, position and colour are set on every spawn, since a pooled particle may still carry
    // those of an earlier use.
    if (auto* move = particle->GetComponent<DelayedMoveToTransform>())
        move->target = particleTarget;
    particle->GetTransform().SetPosition(position);
    if (auto* sprite = particle->GetComponent<Engine::SpriteRenderer>())
        sprite->SetColor(color);
    if (auto* body = particle->GetComponent<Engine::Rigidbody2D>())
        Kick(*body);
}

} // namespace Tolvane
