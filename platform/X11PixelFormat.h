#pragma once

// What the X11 presenters share: whether a window takes QImage::Format_RGB32 pixels as they are.
// Internal to platform/.

#include <xcb/xcb.h>

namespace quarvel {

// The window's depth when QImage::Format_RGB32 pixels can be sent to it unchanged, else 0.
int DepthForRgb32(xcb_connection_t *connection, xcb_window_t window);

} // namespace quarvel
