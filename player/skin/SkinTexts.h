#pragma once

// What a mail link says when it finds no program to open it (web links say platform's
// kNoBrowser).

#include "platform/UiText.h"

#include <QString>

namespace quarvel::text {

inline constexpr UiText kNoMailProgram{
    QT_TRANSLATE_NOOP("Quarvel", "We are unable to locate your default e-mail program.")};

} // namespace quarvel::text
