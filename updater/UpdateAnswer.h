#pragma once

// The update server's answer page carries two meta-like lines, one whose name is "version" and
// one whose name is "path", each with its value in a content attribute that comes last on the
// line:  <meta name="version" content="17">  <meta name="path" content="quarveldb/quarveldb.exe">

#include <QString>

namespace quarvel {

// Applies one line (without its line break). A line without "name" is ignored. A line holding
// "version" sets the version; one holding "path" sets the package address to the base address
// followed by the value; a line holding both sets both, and later lines overwrite earlier values.
// The value starts 9 characters after the first "content" (the word, '=' and the opening quote)
// and ends before the line's last '"', so a content attribute that is not last yields everything
// up to that quote. All searches are case-sensitive. A line without "content" sets nothing.
void ParseAnswerLine(const QString &line, const QString &baseAddress, QString &version,
                     QString &packageAddress);

} // namespace quarvel
