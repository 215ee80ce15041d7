#pragma once

// What a mail link says when it finds no program to open it (web links say platform's
// kNoBrowser).

#include <QString>

namespace quarvel::text {

inline const QString kNoMailProgram = QStringLiteral("We are unable to locate your default e-mail program.");

} // namespace quarvel::text
