#pragma once

// Shows messages in QMessageBox, the programs' plain message box. Notes it still shows when it
// goes are closed with it.

#include "Messages.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>

namespace quarvel {

class WidgetMessagePresenter final : public MessagePresenter {
public:
    WidgetMessagePresenter() = default;
    ~WidgetMessagePresenter() override;
    WidgetMessagePresenter(const WidgetMessagePresenter &) = delete;
    WidgetMessagePresenter &operator=(const WidgetMessagePresenter &) = delete;

    MessageAnswer Present(const Message &message) override;

private:
    QList<QPointer<QMessageBox>> m_notes; // user-interface thread; a closed note deletes itself
};

} // namespace quarvel
