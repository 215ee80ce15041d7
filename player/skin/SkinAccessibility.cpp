#include "SkinAccessibility.h"

#include "player/skin/CScrollText.h"
#include "player/skin/CSkinButton.h"
#include "player/skin/CSkinDialog.h"
#include "player/skin/CSkinSlider.h"
#include "player/skin/CSoundArea.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QScreen>

#include <mutex>

namespace quarvel {

namespace {

// Qt 6.4 hands AT-SPI device-independent positions, which its clients (magnifiers, a screen
// reader's mouse review, test drivers) take for the screen's pixels: on a scaled screen every
// control would be looked for at half its place, outside its window. A Wayland session has no
// screen positions to give.
template <typename Base> class InScreenPixelsAccessible : public Base {
public:
    using Base::Base;

    QRect rect() const override {
        const QRect rect = Base::rect();
        const QWidget *shown = Base::widget();
        const QScreen *screen = shown != nullptr ? shown->screen() : nullptr;
        if (screen == nullptr || QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            return rect;
        }
        return InScreenPixels(rect, screen->geometry().topLeft(), shown->devicePixelRatioF());
    }
};

using ScreenWidgetAccessible = InScreenPixelsAccessible<QAccessibleWidget>;

// A skinned window: a dialog named by its title, as Qt describes a plain one.
class SkinDialogAccessible : public ScreenWidgetAccessible {
public:
    explicit SkinDialogAccessible(CSkinDialog *dialog)
        : ScreenWidgetAccessible(dialog, QAccessible::Dialog) {}
};

// A bitmap button, named by its tool tip, pressed by its action as by a click.
class SkinButtonAccessible : public ScreenWidgetAccessible {
public:
    explicit SkinButtonAccessible(CSkinButton *button)
        : ScreenWidgetAccessible(button, QAccessible::Button) {}

    QAccessible::State state() const override {
        QAccessible::State state = ScreenWidgetAccessible::state();
        state.checkable = Button()->isCheckable();
        state.checked = Button()->isChecked();
        state.pressed = Button()->isDown();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + ScreenWidgetAccessible::actionNames();
    }
    void doAction(const QString &actionName) override {
        if (actionName == pressAction()) {
            if (Button()->isEnabled()) {
                Button()->animateClick();
            }
            return;
        }
        ScreenWidgetAccessible::doAction(actionName);
    }
    QStringList keyBindingsForAction(const QString &actionName) const override {
        return actionName == pressAction() ? QStringList{}
                                           : ScreenWidgetAccessible::keyBindingsForAction(actionName);
    }

private:
    CSkinButton *Button() const { return static_cast<CSkinButton *>(widget()); }
};

class ScrollTextAccessible : public ScreenWidgetAccessible {
public:
    explicit ScrollTextAccessible(CScrollText *text)
        : ScreenWidgetAccessible(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name || kind == QAccessible::Value) {
            // The blanks that make the gap between two runs of the loop are not words.
            return static_cast<const CScrollText *>(widget())->Text().trimmed();
        }
        return ScreenWidgetAccessible::text(kind);
    }
};

class SkinSliderAccessible : public ScreenWidgetAccessible, public QAccessibleValueInterface {
public:
    explicit SkinSliderAccessible(CSkinSlider *slider)
        : ScreenWidgetAccessible(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return ScreenWidgetAccessible::interface_cast(type);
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
        return new ScreenWidgetAccessible(static_cast<CSoundArea *>(object), QAccessible::Animation);
    }
    if (className == QLatin1String("quarvel::CSkinButton")) {
        return new SkinButtonAccessible(static_cast<CSkinButton *>(object));
    }
    if (className == QLatin1String("quarvel::CSkinDialog")) {
        return new SkinDialogAccessible(static_cast<CSkinDialog *>(object));
    }
    return nullptr;
}

} // namespace

QRect InScreenPixels(const QRect &rect, const QPoint &screenOrigin, double ratio) {
    if (!rect.isValid() || qFuzzyCompare(ratio, 1.0)) {
        return rect;
    }
    const QPointF topLeft = QPointF(screenOrigin) + QPointF(rect.topLeft() - screenOrigin) * ratio;
    return {topLeft.toPoint(), (QSizeF(rect.size()) * ratio).toSize()};
}

void InstallSkinAccessibility() {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&SkinAccessibleFactory); });
}

} // namespace quarvel
