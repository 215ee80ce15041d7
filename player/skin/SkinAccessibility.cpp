#include "SkinAccessibility.h"

#include "player/skin/CScrollText.h"
#include "player/skin/CSkinSlider.h"
#include "player/skin/CSoundArea.h"

#include <QAccessibleWidget>

#include <mutex>

namespace quarvel {

namespace {

class ScrollTextAccessible : public QAccessibleWidget {
public:
    explicit ScrollTextAccessible(CScrollText *text)
        : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name || kind == QAccessible::Value) {
            // The blanks that make the gap between two runs of the loop are not words.
            return static_cast<const CScrollText *>(widget())->Text().trimmed();
        }
        return QAccessibleWidget::text(kind);
    }
};

class SkinSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SkinSliderAccessible(CSkinSlider *slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return Level(Slider()->value()); }
    void setCurrentValue(const QVariant &value) override { Slider()->setValue(Level(value.toInt())); }
    QVariant maximumValue() const override { return Slider()->maximum(); }
    QVariant minimumValue() const override { return Slider()->minimum(); }
    QVariant minimumStepSize() const override { return Slider()->singleStep(); }

private:
    CSkinSlider *Slider() const { return static_cast<CSkinSlider *>(widget()); }
    // Position and level mirror each other: the top position (the minimum) is the highest level.
    int Level(int position) const { return Slider()->maximum() + Slider()->minimum() - position; }
};

QAccessibleInterface *SkinAccessibleFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("quarvel::CScrollText")) {
        return new ScrollTextAccessible(static_cast<CScrollText *>(object));
    }
    if (className == QLatin1String("quarvel::CSkinSlider")) {
        return new SkinSliderAccessible(static_cast<CSkinSlider *>(object));
    }
    if (className == QLatin1String("quarvel::CSoundArea")) {
        // A moving picture, not a control: its name says which view it shows.
        return new QAccessibleWidget(static_cast<CSoundArea *>(object), QAccessible::Animation);
    }
    return nullptr;
}

} // namespace

void InstallSkinAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&SkinAccessibleFactory); });
}

} // namespace quarvel
