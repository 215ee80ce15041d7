#pragma once

// Shows messages in QMessageBox, the programs' plain message box.

#include "Messages.h"

namespace quarvel {

class WidgetMessagePresenter final : public MessagePresenter {
public:
    MessageAnswer Present(const Message &message) override;
};

} // namespace quarvel
