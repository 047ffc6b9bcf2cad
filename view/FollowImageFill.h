#pragma once
// FollowImageFill: keeps its object at the filled end of a bar image (x = 0 when empty, the bar's
// full width when full).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tolvane {

class FollowImageFill : public Engine::Component {
public:
    Engine::Handle<Engine::UI::Image> image;
    Engine::Handle<Engine::UI::RectTransform> rect;

    void Update() override;
};

} // namespace Tolvane
