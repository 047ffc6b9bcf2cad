#pragma once
// OnCollisionEvent: a signal carrying the record of a 3D collision.

#include "engine/core/Signal.h"
#include "engine/physics3d/Collision.h"

namespace Tolvane {

class OnCollisionEvent : public Engine::Signal<const Engine::Collision&> {};

} // namespace Tolvane
