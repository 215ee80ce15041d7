// The sound view in the main window: the area the skin draws it in, the feed that times its frames
// from what the listener hears, the click that steps through analyser, scope and off, and the
// window states that stop its timer.

#include "CMainPlayerDlg.h"
#include "WindowTexts.h"

#include "player/app/CKestoCommandCentre.h"
#include "player/app/SoundViewFeed.h"
#include "player/skin/CSoundArea.h"
#include "player/skin/SkinResources.h"

#include <QEvent>

#include <chrono>

namespace quarvel {

namespace {

// Inside the wells tools/skingen draws in the two backgrounds.
constexpr QRect kFullSoundRect{209, 19, 57, 15};
constexpr QRect kMiniSoundRect{241, 4, 19, 10};

// Monotonic nanoseconds for the feed's frame timing; the steady clock does not jump when the wall
// clock is changed.
std::int64_t SteadyNowNs() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
}

} // namespace

// The area only draws: the feed decides what it shows through three callbacks that capture the
// area's pointer, and pulls what the listener hears through the command centre's ReadHeard for a
// given time. The stored mode is restored before the accessible name is set. Play-state changes
// tell the feed whether sound is playing, which is true only for kStatePlaying.
void CMainPlayerDlg::CreateSoundView() {
    m_soundArea = new CSoundArea(this);
    m_soundArea->setObjectName(QStringLiteral("SoundView"));
    m_soundArea->setToolTip(text::kTipSoundView);
    m_soundArea->SetColours(skin::kIdSoundColours);

    SoundViewFeed::Screen screen;
    screen.showBars = [area = m_soundArea](std::span<const float> bars, std::span<const float> peaks) {
        area->ShowBars(bars, peaks);
    };
    screen.showTrace = [area = m_soundArea](std::span<const float> trace) { area->ShowTrace(trace); };
    screen.showNothing = [area = m_soundArea] { area->ShowNothing(); };
    // Parented to the window, so it is deleted with it; its reading lambda captures this.
    m_soundFeed = new SoundViewFeed(
        &SteadyNowNs,
        [this](std::int64_t atNs, std::span<float> out) { return m_commandCentre.ReadHeard(atNs, out); },
        std::move(screen), this);

    int stored = SettingDefaults::kSoundView;
    m_commandCentre.Settings().ReadSoundView(stored);
    m_soundFeed->SetMode(SoundViewModeFromSetting(stored));
    NameSoundView();
    connect(m_soundArea, &CSoundArea::Clicked, this, &CMainPlayerDlg::OnSoundViewClicked);
    // The feed is the connection's context, so the connection ends if the feed is deleted.
    connect(&m_commandCentre, &CKestoCommandCentre::PlayStateChanged, m_soundFeed,
            [feed = m_soundFeed](int state) { feed->SetPlaying(state == kStatePlaying); });
}

void CMainPlayerDlg::PlaceSoundView(bool mini) {
    if (m_soundArea != nullptr) {
        m_soundArea->setGeometry(mini ? kMiniSoundRect : kFullSoundRect);
    }
}

// A click steps to the next mode, stores it as an int and renames the view for accessibility.
void CMainPlayerDlg::OnSoundViewClicked() {
    const SoundViewMode next = NextSoundViewMode(m_soundFeed->Mode());
    m_soundFeed->SetMode(next);
    m_commandCentre.Settings().WriteSoundView(static_cast<int>(next));
    NameSoundView();
}

// Scope mode gets the scope name, while analyser and off both get the analyser name; only off adds
// a description, and the others clear it.
void CMainPlayerDlg::NameSoundView() {
    const SoundViewMode mode = m_soundFeed->Mode();
    m_soundArea->setAccessibleName(mode == SoundViewMode::Scope ? text::kSoundScopeName
                                                                : text::kSoundAnalyserName);
    m_soundArea->setAccessibleDescription(mode == SoundViewMode::Off ? text::kSoundOffDescription
                                                                     : QString());
}

// The feed is told both visibility and minimised state; show, hide and window-state changes all
// end here.
void CMainPlayerDlg::NoteSoundViewShown() {
    if (m_soundFeed != nullptr) {
        m_soundFeed->SetShown(isVisible(), isMinimized());
    }
}

void CMainPlayerDlg::showEvent(QShowEvent *event) {
    CSkinDialog::showEvent(event);
    NoteSoundViewShown();
}

void CMainPlayerDlg::hideEvent(QHideEvent *event) {
    CSkinDialog::hideEvent(event);
    NoteSoundViewShown();
}

void CMainPlayerDlg::changeEvent(QEvent *event) {
    CSkinDialog::changeEvent(event);
    // Only window-state changes, such as minimise and restore, matter here.
    if (event->type() == QEvent::WindowStateChange) {
        NoteSoundViewShown();
    }
}

} // namespace quarvel
