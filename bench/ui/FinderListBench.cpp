// The station finder dialog on the synthetic catalogue (50,000 stations by default), offscreen:
// the CPU time from the user's choice of the busiest country, or of that country's busiest state,
// or from a keystroke in the search field, to the list painted with its rows. The dialog, its model and the
// real database are used as the program uses them; only the stream and the desktop are stand-ins.

#include "platform/DesktopLauncher.h"
#include "player/app/CKestoCommandCentre.h"
#include "player/app/StreamControl.h"
#include "player/ui/StationFinderDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace quarvel;

class SilentStream final : public StreamControl {
public:
    std::int32_t Initialize() override { return 0; }
    std::int32_t Open(const QString &) override { return 0; }
    std::int32_t Stop() override { return 0; }
    std::int32_t Close() override { return 0; }
    std::int32_t SetVolume(int) override { return 0; }
};

class NoDesktop final : public DesktopLauncher {
public:
    void OpenUrl(const QUrl &, OpenFailed failed) override { failed(); }
    bool StartProgram(const QString &, const QStringList &) override { return false; }
};

// One finder on a private copy of the catalogue, with the busiest country and state found once.
class Finder {
public:
    // Made on first use, ended by main before the application object.
    static Finder &Get() {
        if (!s_finder) {
            s_finder.reset(new Finder);
        }
        return *s_finder;
    }
    static void End() { s_finder.reset(); }

    StationFinderDialog &Dialog() { return *m_dialog; }
    int countryIndex = 0;
    int stateIndex = 0;
    qsizetype countryRows = 0;
    qsizetype stateRows = 0;

    void Choose(int controlId, int index) {
        auto *combo = qobject_cast<QComboBox *>(m_dialog->Control(controlId));
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    void Reopen() {
        m_dialog = std::make_unique<StationFinderDialog>(*m_centre, 0, [](qint32) { return false; });
        m_dialog->resize(1000, 700);
        m_dialog->show();
    }
    void Type(const QString &typed) {
        qobject_cast<QLineEdit *>(m_dialog->Control(finder::kSearchField))->setText(typed);
    }
    void Paint() {
        QWidget *viewport = m_dialog->List()->viewport();
        viewport->repaint();
        benchmark::DoNotOptimize(viewport);
    }

private:
    Finder() {
        const QString path = m_folder.path() + QStringLiteral("/quarvel.dat");
        m_centre = std::make_unique<CKestoCommandCentre>(std::make_unique<SilentStream>(), m_desktop, path);
        if (!QFile::copy(QStringLiteral(QUARVEL_SYNTHETIC_DATABASE), path) ||
            m_centre->OpenDatabase() != kDbSuccess) {
            std::fprintf(stderr, "cannot open a copy of %s\n", QUARVEL_SYNTHETIC_DATABASE);
            std::exit(1);
        }
        m_dialog = std::make_unique<StationFinderDialog>(*m_centre, 0, [](qint32) { return false; });
        m_dialog->resize(1000, 700);
        m_dialog->show();
        m_dialog->Finder().CountryMode();
        auto *countries = qobject_cast<QComboBox *>(m_dialog->Control(finder::kMainCombo));
        for (int i = 1; i < countries->count(); ++i) {
            RadioIdList ids;
            m_centre->Stations().FindByCountry(countries->itemText(i), ids);
            if (ids.size() > countryRows) {
                countryRows = ids.size();
                countryIndex = i;
            }
        }
        Choose(finder::kMainCombo, countryIndex);
        auto *states = qobject_cast<QComboBox *>(m_dialog->Control(finder::kStateCombo));
        for (int i = 1; i < states->count(); ++i) {
            Choose(finder::kStateCombo, i);
            if (m_dialog->Finder().Results().size() > stateRows) {
                stateRows = m_dialog->Finder().Results().size();
                stateIndex = i;
            }
        }
        std::fprintf(stderr, "country %s: %lld stations; state %s: %lld\n",
                     qPrintable(countries->itemText(countryIndex)), static_cast<long long>(countryRows),
                     qPrintable(states->itemText(stateIndex)), static_cast<long long>(stateRows));
    }

    static std::unique_ptr<Finder> s_finder;
    QTemporaryDir m_folder;
    NoDesktop m_desktop;
    std::unique_ptr<CKestoCommandCentre> m_centre;
    std::unique_ptr<StationFinderDialog> m_dialog;
};

std::unique_ptr<Finder> Finder::s_finder;

// Country chosen: the states listed, the country searched, every row fetched, the list painted.
void BM_CountryChoiceToPaintedList(benchmark::State &state) {
    Finder &finder = Finder::Get();
    for (auto _ : state) {
        state.PauseTiming();
        finder.Choose(finder::kMainCombo, 0); // back to the prompt, so the next choice is new
        state.ResumeTiming();
        finder.Choose(finder::kMainCombo, finder.countryIndex);
        finder.Paint();
    }
    state.counters["rows"] = static_cast<double>(finder.Dialog().Finder().Results().size());
}
BENCHMARK(BM_CountryChoiceToPaintedList)->Unit(benchmark::kMillisecond);

// State chosen in that country: the cities listed, the country's stations filtered, the list painted.
void BM_StateChoiceToPaintedList(benchmark::State &state) {
    Finder &finder = Finder::Get();
    finder.Choose(finder::kMainCombo, 0);
    finder.Choose(finder::kMainCombo, finder.countryIndex);
    for (auto _ : state) {
        state.PauseTiming();
        finder.Choose(finder::kStateCombo, 0);
        state.ResumeTiming();
        finder.Choose(finder::kStateCombo, finder.stateIndex);
        finder.Paint();
    }
    state.counters["rows"] = static_cast<double>(finder.Dialog().Finder().Results().size());
}
BENCHMARK(BM_StateChoiceToPaintedList)->Unit(benchmark::kMillisecond);

// One keystroke at a time while "station 42" is typed into the search field, nothing chosen:
// the whole catalogue searched by name, the list painted. The first eight keystrokes match every
// station ("Synthetic Station N"), the worst case; the names were folded once before (as the
// finder shows, timed apart below).
void BM_SearchKeystrokeToPaintedList(benchmark::State &state) {
    Finder &finder = Finder::Get();
    finder.Choose(finder::kMainCombo, 0);
    const QString word = QStringLiteral("station 42");
    finder.Type(word.left(1)); // folds the names
    qsizetype typed = 1;
    qsizetype rows = 0;
    for (auto _ : state) {
        typed = typed % word.size() + 1;
        finder.Type(word.left(typed));
        finder.Paint();
        rows += finder.Dialog().Finder().Results().size();
    }
    finder.Type({});
    state.counters["rows"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchKeystrokeToPaintedList)->Unit(benchmark::kMillisecond);

// What the finder does once it shows, before anyone can type: every listed station read and its
// name folded.
void BM_OpenedFinderPreparesTheNames(benchmark::State &state) {
    Finder &finder = Finder::Get();
    for (auto _ : state) {
        state.PauseTiming();
        finder.Reopen(); // a fresh finder has no names prepared
        state.ResumeTiming();
        QCoreApplication::processEvents(); // the preparation it asks for as it shows
    }
}
BENCHMARK(BM_OpenedFinderPreparesTheNames)->Unit(benchmark::kMillisecond);

// The first keystroke in a finder that has just shown: the names are ready, as for every other.
void BM_FirstKeystrokeAfterOpening(benchmark::State &state) {
    Finder &finder = Finder::Get();
    for (auto _ : state) {
        state.PauseTiming();
        finder.Reopen();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        finder.Type(QStringLiteral("s"));
        finder.Paint();
    }
    finder.Type({});
}
BENCHMARK(BM_FirstKeystrokeAfterOpening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Finder::End();
    return 0;
}
