// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the board drawing on the real drawing surfaces: the game
// screen's board and window background, drawn offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include "display/gambar.h"
#include "display/huruf.h"
#include "display/permukaan.h"
#include "rules/papan.h"

namespace {

using namespace kavrisu;

// The surfaces as the game screen sets them up after loading: the textured
// window background, and the board without its frame (290 x 278, squares of
// 30 pixels) in its bold font with a two-pixel pen.
struct LayarPapan {
    QWidget jendela;
    Permukaan latar{&jendela, Qt::black};
    Permukaan ubin{&jendela, KeQColor(warna::AbuMuda)};
    Permukaan board{&jendela, Qt::black};
    Papan papan;
    static constexpr i16 UkuranPetak = 30;

    LayarPapan() {
        latar.Tempatkan(0, 0, 552, 398);
        ubin.Tempatkan(48, 224, UkuranUbin, UkuranUbin);
        Pembangkit acak(1);
        BuatUbinLatar(ubin, acak);
        UbinkanLatar(latar, ubin);
        board.Tempatkan(48, 88, 290, 278);
        board.SetelFont(FontArial(8.25, true));
        board.SetelLebarPena(2);
        MulaiPapan(papan);
    }
};

// One GambarBoard: background copy, 16 labels with shadows, 64 squares
// filled and outlined.
void BM_GambarBoard(benchmark::State& state) {
    LayarPapan layar;
    for (auto _ : state) {
        GambarBoard(layar.board, layar.latar, layar.papan, LayarPapan::UkuranPetak);
        benchmark::DoNotOptimize(layar.board.Gambar().constBits());
    }
}
BENCHMARK(BM_GambarBoard)->Unit(benchmark::kMicrosecond);

} // namespace

// The surfaces are widgets: a QApplication must exist. It runs on the
// offscreen platform unless QT_QPA_PLATFORM names another, so that the figure
// does not depend on an X server.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
