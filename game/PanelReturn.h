#pragma once
// Leaving a panel that was shown over another screen: panels close, and a finished block game gets
// its game-over panel back (the game is not recorded again). The focus goes back where it was as the
// panel's modal scope closes (see ModalScope).

namespace Tolvane {

void ReturnFromPanel();

} // namespace Tolvane
