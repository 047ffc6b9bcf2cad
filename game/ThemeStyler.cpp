/*
 * Carries an equipped theme into the running scene. A theme reaches Apply from Awake, for the one
 * already equipped, or from the store's equip event while the component is enabled. Apply finds or
 * paints the look, publishes it in the shared holder for whatever is made later, then restyles
 * what exists: path colours, background, camera, slots and blocks. Empty handles are skipped, so a
 * scene may have only some of these parts.
 */
#include "game/ThemeStyler.h"

#include "economy/VirtualStoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Tolvane {

void ThemeStyler::Awake() {
    if (const VirtualStoreManager* store = VirtualStoreManager::Instance())
        if (const VirtualItem* item = EquippedItem(*store, kThemeCategory))
            Apply(*item);
}

void ThemeStyler::OnEnable() {
    if (VirtualStoreManager* store = VirtualStoreManager::Instance()) {
        store->OnItemEquip.AddListener(this, &ThemeStyler::OnItemEquip);
        // Remembered so that OnDisable unsubscribes from this very store, whatever Instance()
        // returns by then.
        m_subscribed = store;
    }
}

void ThemeStyler::OnDisable() {
    if (VirtualStoreManager* store = m_subscribed.Get())
        store->OnItemEquip.RemoveListener(this, &ThemeStyler::OnItemEquip);
    m_subscribed.Reset();
}

void ThemeStyler::OnItemEquip(VirtualItem* item) {
    if (item && item->category == kThemeCategory)
        Apply(*item);
}

void ThemeStyler::Apply(const VirtualItem& item) {
    if (!holder)
        return;
    std::shared_ptr<const ThemeLook> look;
    // Looks are kept by asset name, so a theme is painted only the first time; equipping it again
    // reuses the same pictures.
    if (auto found = m_painted.find(item.assetName); found != m_painted.end()) {
        look = found->second;
    } else {
        std::string fault;
        const std::optional<BoardTheme> theme = ReadTheme(item, &fault);
        if (!theme) {
            Engine::Log::Warning("ThemeStyler: \"" + item.assetName + "\" is not a theme: " + fault, this);
            return;
        }
        look = std::make_shared<const ThemeLook>(PaintThemeLook(*theme, item));
        m_painted.emplace(item.assetName, look);
    }
    // Read before the holder changes: RestyleBlocks finds existing blocks by the picture they wear
    // now.
    const Engine::SpritePtr previousBlock = holder->look ? holder->look->block : defaultBlock;
    holder->look = look;
    if (PathPuzzle* puzzle = pathPuzzle.Get())
        puzzle->colors = look->pathColors;
    if (SpriteBackground* bg = background.Get()) {
        // With a single picture in the list, the random choice can only be this one.
        bg->sprites = {look->background};
        if (Engine::Camera::Main())
            bg->SetRandomBackground(true);
    }
    if (Engine::Camera* camera = Engine::Camera::Main())
        camera->SetBackgroundColor(look->backgroundColor);
    RestyleBoard(*look);
    RestyleBlocks(*look, previousBlock);
}

void ThemeStyler::RestyleBoard(const ThemeLook& look) {
    GameBoard* b = board.Get();
    if (!b)
        return;
    for (const auto& slotHandle : b->Slots()) {
        GameBoardSlot* slot = slotHandle.Get();
        SpriteStateMachine* machine = slot ? slot->StateMachine() : nullptr;
        // A state list of another length could not be matched index by index.
        if (!machine || machine->states.size() != look.slotStates.size())
            continue;
        // Name, tint and kind of look are taken before the states are overwritten, because the
        // state is set again by name afterwards to show the new pictures.
        const std::string name = machine->GetStateName();
        const Engine::SpriteRenderer* bgRenderer = machine->background.Get();
        const Engine::Rgba tint = bgRenderer ? bgRenderer->Color() : Engine::Colors::White;
        const bool tinted = machine->GetState() && machine->GetState()->foreground != nullptr;
        // Element by element: the selection is an index into these states.
        for (std::size_t i = 0; i < look.slotStates.size(); ++i) {
            SpriteState& state = machine->states[i];
            state.background = look.slotStates[i].background;
            state.foreground = look.slotStates[i].foreground;
            state.backgroundColor = look.slotStates[i].backgroundColor;
            state.foregroundColor = look.slotStates[i].foregroundColor;
        }
        if (name.empty())
            continue;
        // A path tile keeps its line's colour; the plain looks take the theme's.
        if (tinted)
            machine->SetState(name, tint);
        else
            machine->SetState(name);
    }
}

void ThemeStyler::RestyleBlocks(const ThemeLook& look, const Engine::SpritePtr& previous) {
    // Applying the look already worn finds the same picture, so there is nothing to exchange.
    if (!previous || previous == look.block)
        return;
    for (Engine::SpriteRenderer* renderer : GetRuntime().FindObjectsOfType<Engine::SpriteRenderer>())
        if (renderer->GetSprite() == previous)
            renderer->SetSprite(look.block);
}

} // namespace Tolvane
