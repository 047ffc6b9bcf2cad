#pragma once
// ThemeStyler: dresses both puzzles in the equipped board theme. It applies the theme when it is
// created and again whenever the store equips a theme: the look holder the slot and piece
// templates read, the path colours, the background picture and camera colour, and — so the change
// shows at once — the slots of the board and every block already made.

#include "blockpuzzle/GameBoard.h"
#include "economy/VirtualItem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ThemeLook.h"
#include "pathpuzzle/PathPuzzle.h"
#include "view/SpriteBackground.h"

#include <map>
#include <memory>
#include <string>

namespace Tolvane {

class VirtualStoreManager;

class ThemeStyler : public Engine::Component {
public:
    std::shared_ptr<ThemeLookHolder> holder;
    Engine::Handle<GameBoard> board;
    Engine::Handle<PathPuzzle> pathPuzzle;
    Engine::Handle<SpriteBackground> background;
    Engine::SpritePtr defaultBlock; // the block picture before any theme

    // Applies a theme item now; an item that is not a readable theme changes nothing (with a warning).
    void Apply(const VirtualItem& item);
    // The store's listener.
    void OnItemEquip(VirtualItem* item);
    // The look last applied, or null.
    const ThemeLook* Current() const { return holder ? holder->look.get() : nullptr; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RestyleBoard(const ThemeLook& look);
    void RestyleBlocks(const ThemeLook& look, const Engine::SpritePtr& previous);

    std::map<std::string, std::shared_ptr<const ThemeLook>, std::less<>> m_painted;
    Engine::Handle<VirtualStoreManager> m_subscribed;
};

} // namespace Tolvane
