#pragma once

// What the tray icon's tool tip says: the product, then what plays (station and title), then
// when the sleep timer stops the player. No widgets; the command centre hands the result to the
// tray icon whenever one of its inputs changes.

#include <QDateTime>
#include <QString>

namespace quarvel {

struct TrayToolTipInputs {
    bool playing = false;
    QString station;         // the name shown for what plays; empty: none known
    QString title;           // the stream's title; empty: it names nothing
    QDateTime sleepDeadline; // invalid: the sleep timer is off
};

QString TrayToolTip(const TrayToolTipInputs &inputs);

} // namespace quarvel
