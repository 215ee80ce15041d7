// CreateRegionFromBitmap on the playlist background (300 x 252, the largest window shape), and on
// the full view, as the windows do at start-up and at every layout switch.

#include "player/skin/CSkinBitmap.h"
#include "player/skin/CreateRegionFromBitmap.h"
#include "player/skin/SkinResources.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_RegionFromBitmap(benchmark::State &state) {
    quarvel::CSkinBitmap bitmap;
    if (!bitmap.LoadFromResource(int(state.range(0)))) {
        state.SkipWithError("skin bitmap missing");
        return;
    }
    int rects = 0;
    for (auto _ : state) {
        const auto region = quarvel::CreateRegionFromBitmap(bitmap.Image(), quarvel::kSkinWindowKey,
                                                            quarvel::kSkinKeyTolerance);
        rects = region ? region->rectCount() : 0;
        benchmark::DoNotOptimize(rects);
    }
    state.counters["rects"] = rects;
}
BENCHMARK(BM_RegionFromBitmap)
    ->Arg(quarvel::skin::kIdPlaylistBackground)
    ->Arg(quarvel::skin::kIdFullBackground)
    ->Unit(benchmark::kMicrosecond);

// A worst case for the batching: a checkerboard of 300 x 252 gives 37,800 runs, 19 batches.
void BM_RegionFromCheckerboard(benchmark::State &state) {
    QImage image(300, 252, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 255) : qRgb(90, 90, 90));
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            quarvel::CreateRegionFromBitmap(image, quarvel::kSkinWindowKey, quarvel::kSkinKeyTolerance));
    }
}
BENCHMARK(BM_RegionFromCheckerboard)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
