#pragma once
// The purchase service's answers as the game hears them: ready or not, and each purchase's outcome
// with the product (none when the purchase never reached the store).

#include "engine/core/Signal.h"
#include "platform/PurchaseService.h"

namespace Tolvane {

class StoreInitializedEvent : public Engine::Signal<bool> {};
class StorePurchaseEvent : public Engine::Signal<bool, const Platform::Product*> {};

} // namespace Tolvane
