#pragma once

// Stands in for the skinned main window until it exists: a plain window titled "Quarvel" whose
// close is the player's exit.

#include <QWidget>

namespace quarvel {

class CPlayerApp;

class PlaceholderMainWindow final : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderMainWindow(CPlayerApp &app);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    CPlayerApp &m_app;
};

} // namespace quarvel
