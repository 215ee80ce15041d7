#pragma once

// The one place where the program wires its windows and dialogs to the command centre: the main
// window, and the parts the command centre drives (station editor and finder, file dialogs,
// pop-up menu, options dialog, About box, usage reports).

#include "player/app/PlayerParts.h"

#include <memory>

class QWidget;

namespace quarvel {

class CPlayerApp;

// The main window, built and initialised; null when it could not be.
std::unique_ptr<QWidget> MakeMainWindow(CPlayerApp &app);
// The real windows and desktop pieces.
PlayerParts MakePlayerParts();

} // namespace quarvel
