#pragma once

// The three skinned windows of the player, laid out at their real pixel positions with sample
// content, and a sheet of every button in its four looks.

#include "player/skin/CSkinDialog.h"

#include <QWidget>

namespace quarvel::viewer {

// The main window in its full view (mini = false) or as the mini bar (mini = true).
CSkinDialog *CreatePlayerWindow(bool mini);
CSkinDialog *CreatePlaylistWindow();
QWidget *CreateButtonSheet();

} // namespace quarvel::viewer
