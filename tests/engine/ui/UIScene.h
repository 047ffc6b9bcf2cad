#pragma once
// A headless UI scene for tests: a 540 x 960 screen (so the 1080 x 1920 canvas has scale 0.5), the
// input module fed by scripted events, the event system, and a UI renderer drawing into a list the
// test can read. Canvas points convert to screen pixels (lower-left origin) with ScreenPoint().

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderer.h"

#include <gtest/gtest.h>

namespace TestSupport {

class UIScene : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    UIScene() {
        Engine::Screen::SetSize(540, 960);
        rt.AddSubsystem(&events);
        rt.AddSubsystem(&ui);
        canvasObject = rt.CreateObject("Canvas");
        canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
    }

    // A UI element under `parent` (the canvas when null), centred on its anchor by default.
    Engine::SceneObject* Element(const char* name, Engine::Vec2 position, Engine::Vec2 size,
                                 Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* obj = Engine::UI::CreateUIObject(rt, name, parent ? parent : canvasObject);
        auto& r = Engine::UI::RectTransform::Of(*obj);
        r.SetAnchoredPosition(position);
        r.SetSizeDelta(size);
        return obj;
    }
    Engine::UI::Image* AddImage(const char* name, Engine::Vec2 position, Engine::Vec2 size,
                                Engine::SceneObject* parent = nullptr) {
        return Element(name, position, size, parent)->AddComponent<Engine::UI::Image>();
    }
    // An image with a button whose tint changes at once (no fade), and a click counter.
    Engine::UI::Button* AddButton(const char* name, Engine::Vec2 position, Engine::Vec2 size = {300, 120},
                                  Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* obj = AddImage(name, position, size, parent)->GetSceneObject();
        auto* b = obj->AddComponent<Engine::UI::Button>();
        Engine::UI::ColorBlock colors = b->Colors();
        colors.fadeDuration = 0.0f;
        b->SetColors(colors);
        return b;
    }

    // The centre of an element in screen pixels from the lower-left corner, as the pointer sees it.
    Engine::Vec2 ScreenPoint(Engine::SceneObject* obj) {
        auto& r = Engine::UI::RectTransform::Of(*obj);
        return r.CanvasRect().Center() * r.GetCanvas()->ScaleFactor();
    }
    Engine::Vec2 ScreenPoint(Engine::Component* c) { return ScreenPoint(c->GetSceneObject()); }

    void Frame() {
        drawList.Clear();
        rt.Step(kDt);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Tap(Engine::Vec2 screen) {
        Engine::ScriptedInput::Tap(screen);
        Frame();
    }
    void Key(Engine::KeyCode key) {
        Engine::ScriptedInput::KeyPress(key);
        Frame();
        Engine::ScriptedInput::KeyRelease(key);
        Frame();
    }

    // Subsystems the runtime calls must outlive it (it calls their Shutdown); the input module registers
    // itself with the runtime and must not outlive it.
    Engine::DrawList drawList;
    Engine::UI::UIRenderer ui{drawList};
    Engine::UI::EventSystem events;
    Engine::Runtime rt;
    Engine::InputSystem input{rt};
    Engine::SceneObject* canvasObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
};

// Counts the clicks of a button.
struct ClickCounter {
    int clicks = 0;
    void Watch(Engine::UI::Button* b) {
        b->onClick.AddListener([this] { ++clicks; });
    }
};

} // namespace TestSupport
