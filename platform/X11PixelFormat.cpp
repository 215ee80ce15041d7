/*
 * Decides whether QImage::Format_RGB32 pixels can go to an X window byte for byte. The host and
 * the server must both be little-endian, the window's depth must be 24 or 32 and stored at 32 bits
 * per pixel, and its visual must be TrueColor with red, green and blue masks matching that layout.
 * The result is that depth, or 0 when any check fails.
 */
#include "platform/X11PixelFormat.h"

#include <QtGlobal>

#include <cstdlib>

namespace quarvel {

int DepthForRgb32(xcb_connection_t *connection, xcb_window_t window) {
    const xcb_setup_t *setup = xcb_get_setup(connection);
    // Format_RGB32 keeps each pixel as a native 32-bit word, so its bytes match what the server
    // reads only when both sides are LSB-first.
    if (Q_BYTE_ORDER != Q_LITTLE_ENDIAN || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return 0;
    }
    // Each reply costs a blocking round trip and is null when the request fails, and then the
    // depth stays 0.
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    int depth = 0;
    if (attributes != nullptr && geometry != nullptr && (geometry->depth == 24 || geometry->depth == 32)) {
        bool thirtyTwoBits = false;
        // The depth alone does not fix the pixel size: the server must also store that depth at 32
        // bits per pixel, so that a row takes 4 bytes per pixel, as in the image.
        for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
             xcb_format_next(&formats)) {
            thirtyTwoBits = thirtyTwoBits ||
                            (formats.data->depth == geometry->depth && formats.data->bits_per_pixel == 32);
        }
        bool rgbVisual = false;
        // The window's visual id is searched across every screen and depth the server lists; a
        // match anywhere is enough.
        for (auto screens = xcb_setup_roots_iterator(setup); screens.rem > 0; xcb_screen_next(&screens)) {
            for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0;
                 xcb_depth_next(&depths)) {
                for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
                     xcb_visualtype_next(&visuals)) {
                    const xcb_visualtype_t *visual = visuals.data;
                    rgbVisual =
                        rgbVisual ||
                        (visual->visual_id == attributes->visual &&
                         visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xff0000 &&
                         visual->green_mask == 0x00ff00 && visual->blue_mask == 0x0000ff);
                }
            }
        }
        depth = thirtyTwoBits && rgbVisual ? geometry->depth : 0;
    }
    // libxcb mallocs its replies, and free of null does nothing, so both are freed whichever check
    // failed.
    std::free(attributes);
    std::free(geometry);
    return depth;
}

} // namespace quarvel
