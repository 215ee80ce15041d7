// Writes the skin bitmaps and program icons into player/res (or the folder given), or with
// --check tells whether the files there are exactly what this generator draws.

#include "tools/skingen/SkinArt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv) {
    QGuiApplication application(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool check = args.removeAll(QStringLiteral("--check")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quarvel-skingen [--check] <player/res folder>\n");
        return 2;
    }
    const QDir root(args.first());
    int differences = 0;
    for (const auto &file : quarvel::skingen::DrawSkin()) {
        const QString path = root.filePath(file.relativePath);
        if (check) {
            QFile existing(path);
            const bool same = existing.open(QIODevice::ReadOnly) && existing.readAll() == file.bytes;
            if (!same) {
                std::fprintf(stderr, "differs: %s\n", qPrintable(file.relativePath));
                ++differences;
            }
            continue;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return differences == 0 ? 0 : 1;
}
