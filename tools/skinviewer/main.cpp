// quarvel-skinviewer: shows the full view, the mini bar and the playlist window as the player will
// draw them, and a sheet of every button look. With --shot <folder> it writes one picture per view
// instead of staying open (the shapes are shown on a checkerboard).

#include "tools/skinviewer/SkinViewerWindows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {

QImage OnCheckerboard(QWidget *window, int scale) {
    const QImage grabbed = window->grab().toImage();
    QImage out(grabbed.size() + QSize(16, 16), QImage::Format_RGB32);
    QPainter painter(&out);
    for (int y = 0; y < out.height(); y += 8) {
        for (int x = 0; x < out.width(); x += 8) {
            painter.fillRect(QRect(x, y, 8, 8),
                             ((x + y) / 8) % 2 ? QColor(200, 200, 200) : QColor(235, 235, 235));
        }
    }
    painter.setClipRegion(window->mask().isEmpty() ? QRegion(grabbed.rect())
                                                   : window->mask().translated(8, 8));
    painter.drawImage(8, 8, grabbed);
    painter.end();
    return out.scaled(out.size() * scale);
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const int shot = args.indexOf(QStringLiteral("--shot"));
    auto *full = quarvel::viewer::CreatePlayerWindow(false);
    auto *mini = quarvel::viewer::CreatePlayerWindow(true);
    auto *playlist = quarvel::viewer::CreatePlaylistWindow();
    auto *sheet = quarvel::viewer::CreateButtonSheet();
    if (shot >= 0 && shot + 1 < args.size()) {
        const QDir folder(args.at(shot + 1));
        QDir().mkpath(folder.path());
        const int scale = args.contains(QStringLiteral("--zoom")) ? 3 : 1;
        // Let the status lines run a little so they show text.
        QTimer::singleShot(1500, &application, [&] {
            OnCheckerboard(full, scale).save(folder.filePath(QStringLiteral("full.png")));
            OnCheckerboard(mini, scale).save(folder.filePath(QStringLiteral("mini.png")));
            OnCheckerboard(playlist, scale).save(folder.filePath(QStringLiteral("playlist.png")));
            sheet->adjustSize();
            sheet->grab().save(folder.filePath(QStringLiteral("buttons.png")));
            application.quit();
        });
        return application.exec();
    }
    if (args.contains(QStringLiteral("--backdrop"))) {
        // A desktop to see the shapes against when no desktop is running (Xvfb).
        auto *backdrop = new QLabel;
        backdrop->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QImage desk(screen.size(), QImage::Format_RGB32);
        QPainter painter(&desk);
        QLinearGradient sky(0, 0, screen.width() * 0.3, screen.height());
        sky.setColorAt(0, QColor(58, 110, 165));
        sky.setColorAt(1, QColor(196, 214, 230));
        painter.fillRect(desk.rect(), sky);
        painter.end();
        backdrop->setPixmap(QPixmap::fromImage(desk));
        backdrop->setGeometry(screen);
        backdrop->show();
    }
    // Apart from each other, so each can be pictured on its own.
    full->move(500, 60);
    mini->move(500, 220);
    playlist->move(900, 60);
    sheet->move(20, 20);
    sheet->show();
    full->show();
    playlist->show();
    mini->show();
    return application.exec();
}
