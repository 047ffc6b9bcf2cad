#include "widgets/PickupText.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

#include <algorithm>

char PickupText::hexvalue(unsigned char v) {
    return "0123456789abcdef"[v & 0x0f];
}

void PickupText::Start() {
    GetTransform().SetLocalScale(Engine::Vec3(startScale));
    textMesh = GetComponent<Engine::TextMesh>();
    if (textMesh)
        textMesh->SetRichText(true); // the fade is written as colour mark-up
    curduration = duration;
}

void PickupText::Update() {
    // The life counts physics steps, the rise counts frames.
    curduration -= Engine::Time::FixedDeltaTime();
    const float life = duration > 0.0f ? curduration / duration : 0.0f;
    const auto a = static_cast<unsigned char>(std::clamp(life + 0.5f, 0.0f, 1.0f) * 255.0f);
    if (textMesh) {
        // Built in a kept buffer: after the first frame the fade allocates nothing.
        markup.assign("<color=#").append(color);
        markup += hexvalue(static_cast<unsigned char>(a >> 4));
        markup += hexvalue(a);
        markup.append(">").append(text).append("</color>");
        textMesh->AssignText(markup);
    }
    GetTransform().Translate(Engine::Vec3(0.0f, 1.0f, 0.0f) * Engine::Time::DeltaTime());
    if (curduration < 0.0f)
        GetRuntime().Destroy(GetSceneObject());
}
