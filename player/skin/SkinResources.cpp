/*
 * Builds Qt resource paths for skin bitmaps from their numeric ids and assembles the program icon
 * from its PNG sizes.
 */
#include "SkinResources.h"

namespace quarvel::skin {

QString SkinResourcePath(int resourceId) {
    return QStringLiteral(":/skin/") + QString::number(resourceId) + QStringLiteral(".bmp");
}

QString DoubleSkinResourcePath(int resourceId) {
    return QStringLiteral(":/skin/") + QString::number(resourceId) + QStringLiteral("@2x.png");
}

QIcon ProgramIcon() {
    QIcon icon;
    // Each size is registered with its own file, so QIcon can pick the closest one.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/quarvel-") + QString::number(size) + QStringLiteral(".png"),
                     QSize(size, size));
    }
    return icon;
}

} // namespace quarvel::skin
