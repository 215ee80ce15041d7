#pragma once

// The player's icon in the desktop's tray, over QSystemTrayIcon (a StatusNotifierItem where the
// desktop offers one, else the XEmbed tray). A left click and a right click are handed to the
// owner; the icon is made on the first AddIcon and kept for the rest of the run. Qt 6.4 chooses
// between the two trays once, on the first question any QSystemTrayIcon asks, so the command
// centre calls AddIcon only while its TrayHostWatcher sees a host: a late host gets the icon in
// the tray it offers.

#include "PlayerParts.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace quarvel {

class CTrayIcon final : public QObject, public TrayIconControl {
    Q_OBJECT

public:
    explicit CTrayIcon(std::function<void(TrayClick)> clicked, QObject *parent = nullptr);
    ~CTrayIcon() override;
    CTrayIcon(const CTrayIcon &) = delete;
    CTrayIcon &operator=(const CTrayIcon &) = delete;

    int AddIcon() override;
    int RemoveIcon() override;
    void SetToolTip(const QString &text) override;
    void ShowNote(const QString &title, const QString &text) override;

    QSystemTrayIcon *Icon() const { return m_icon.get(); }

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);

    std::function<void(TrayClick)> m_clicked;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QString m_toolTip;
};

} // namespace quarvel
