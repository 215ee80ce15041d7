#include "PlaceholderMainWindow.h"

#include "platform/SharedTexts.h"
#include "player/app/CPlayerApp.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace quarvel {

PlaceholderMainWindow::PlaceholderMainWindow(CPlayerApp &app)
    : m_app(app) {
    setWindowTitle(text::kProductName);
    setObjectName(QStringLiteral("MainWindow"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text::kProductName, this));
    resize(320, 120);
    move(300, 50);
}

void PlaceholderMainWindow::closeEvent(QCloseEvent *event) {
    // The window manager's close goes through the player's exit, which decides what ends.
    event->ignore();
    m_app.ExitPlayer(0);
}

} // namespace quarvel
