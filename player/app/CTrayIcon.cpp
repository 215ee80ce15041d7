/*
 * Wraps the desktop tray icon. It builds the icon once from bundled images in five sizes, shows
 * and hides it, and turns its activations into left and right clicks for the owner. The tooltip is
 * kept in m_toolTip, so text set before the icon exists is applied when AddIcon creates it.
 * AddIcon and RemoveIcon return 1 when they showed or hid the icon and 0 otherwise.
 */
#include "CTrayIcon.h"

#include "AppTexts.h"

#include <QIcon>

namespace quarvel {

namespace {
QIcon TrayImage() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64}) {
        icon.addFile(QStringLiteral(":/icons/quarvel-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}
} // namespace

CTrayIcon::CTrayIcon(std::function<void(TrayClick)> clicked, QObject *parent)
    : QObject(parent)
    , m_clicked(std::move(clicked))
    , m_toolTip(text::kTrayToolTip) {}

CTrayIcon::~CTrayIcon() {
    if (m_icon) {
        m_icon->hide();
    }
}

int CTrayIcon::AddIcon() {
    // Without a tray the icon would be "shown" with nothing to show it in: that is a failure.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return 0;
    }
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>(TrayImage());
        m_icon->setToolTip(m_toolTip);
        connect(m_icon.get(), &QSystemTrayIcon::activated, this, &CTrayIcon::OnActivated);
    }
    m_icon->show();
    return 1;
}

int CTrayIcon::RemoveIcon() {
    // Returns 0 when the icon was never made or is already hidden. The icon object itself is kept
    // for a later AddIcon.
    if (!m_icon || !m_icon->isVisible()) {
        return 0;
    }
    m_icon->hide();
    return 1;
}

void CTrayIcon::SetToolTip(const QString &text) {
    m_toolTip = text;
    if (m_icon) {
        m_icon->setToolTip(text);
    }
}

void CTrayIcon::ShowNote(const QString &title, const QString &text) {
    // A note for a hidden or missing icon is dropped silently.
    if (m_icon && m_icon->isVisible()) {
        m_icon->showMessage(title, text, QSystemTrayIcon::Information);
    }
}

void CTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    if (!m_clicked) {
        return;
    }
    // Other activation reasons, such as a double or middle click, reach the owner as nothing.
    if (reason == QSystemTrayIcon::Trigger) {
        m_clicked(TrayClick::Left);
    } else if (reason == QSystemTrayIcon::Context) {
        m_clicked(TrayClick::Right);
    }
}

} // namespace quarvel
