// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the headless game logic: one computer turn on positions from
// real games, and whole games through the turn driver.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "aturan.h"
#include "lawan.h"
#include "permainan.h"

namespace {

using namespace kavrisu;

// A screen that costs nothing: no drawing, no pauses, no boxes. A wait for
// a click is answered at once with a random legal square for the player.
class LayarDiam : public Layar {
public:
    LayarDiam(Permainan& g, std::uint64_t benih) : g_(g), acak_(benih) {}

    void TungguPeristiwa() override {
        std::uint64_t sah = PetaLangkahSah(g_, g_.WarnaPlayer);
        const int n = std::popcount(sah);
        if (n == 0) { // cannot happen: the driver only waits when the player can move
            g_.TandaBerhenti = true;
            return;
        }
        for (auto k = acak_.Acak32() % static_cast<std::uint32_t>(n); k > 0; --k) sah &= sah - 1;
        const int i = std::countr_zero(sah);
        g_.BarisPlayer = static_cast<i16>(i / 8 + 1);
        g_.KolomPlayer = static_cast<i16>(i % 8 + 1);
        g_.MenungguKlik = false;
    }
    bool SerahkanKendali() override { return true; }
    void Tunda(i16) override {}
    void TulisPesan(std::string_view, Warna) override {}
    void GambarBoard() override {}
    void TandaiPetak(i16, i16) override {}
    void SalinBoardCom() override {}
    void PesanBukanPetak() override {}
    void KotakHasil(const HasilPermainan&) override {}
    void SetelTombolPilihWarna(std::string_view) override {}

protected:
    Permainan& g_;
    Pembangkit acak_;
};

// One computer turn as the driver starts it: the game data just before the
// weight adjustment, and the best weight carried over from the previous turn.
struct PosisiGiliran {
    Permainan g;
    i16 bobotMasuk = 0;
};

// Records the game data at every computer turn of the games it plays.
class LayarPerekam final : public LayarDiam {
public:
    LayarPerekam(Permainan& g, std::uint64_t benih, std::vector<PosisiGiliran>& keluar)
        : LayarDiam(g, benih), keluar_(keluar) {}

    void TulisPesan(std::string_view teks, Warna) override {
        if (teks == teks::GiliranMusuh) keluar_.push_back({g_, 0});
    }
    void CatatGiliranKomputer(const Permainan&, const InfoGiliranKomputer& info) override {
        keluar_.back().bobotMasuk = info.bobotMasuk;
    }
    // The player's clicks are always legal; a refused one means the move
    // generator above is wrong.
    void CatatPetakDitolak(std::string_view, i16, i16) override { ++ditolak; }
    int ditolak = 0;

private:
    std::vector<PosisiGiliran>& keluar_;
};

// Computer turns from seeded random games, both colours; kept in game
// order so that a benchmark run walks through openings, middle and endings.
const std::vector<PosisiGiliran>& SemuaPosisi() {
    static const std::vector<PosisiGiliran> posisi = [] {
        std::vector<PosisiGiliran> v;
        Permainan g;
        Pembangkit acak(20240611);
        for (int n = 0; n < 64; ++n) {
            LayarPerekam layar(g, 1000 + static_cast<std::uint64_t>(n), v);
            MulaiPermainan(g, layar, acak, n % 2);
            if (layar.ditolak != 0) std::abort();
        }
        return v;
    }();
    return posisi;
}

// The same turns, split by how far the game had got (moves played).
std::vector<PosisiGiliran> PosisiFase(int dari, int sampai) {
    std::vector<PosisiGiliran> v;
    for (const auto& p : SemuaPosisi())
        if (p.g.JumlahLangkah >= dari && p.g.JumlahLangkah < sampai) v.push_back(p);
    return v;
}

void JalankanGiliran(benchmark::State& state, const std::vector<PosisiGiliran>& posisi) {
    Pembangkit acak(7);
    Permainan g;
    std::size_t i = 0;
    for (auto _ : state) {
        const PosisiGiliran& p = posisi[i];
        if (++i == posisi.size()) i = 0;
        g = p.g; // AturBobot and PilihLangkah rewrite the data; start from the recorded turn
        i16 bobot = p.bobotMasuk;
        i16 balik = 0;
        AturBobot(g, bobot);
        PilihLangkah(g, bobot, balik);
        if (bobot >= 1) AmbilAcak(g, acak);
        benchmark::DoNotOptimize(g.BarisMusuh);
        benchmark::DoNotOptimize(g.KolomMusuh);
    }
    state.counters["posisi"] = static_cast<double>(posisi.size());
}

// AturBobot + PilihLangkah + the random pick, including the copy of the game
// data (about 700 bytes) that restores each recorded turn.
void BM_GiliranKomputer(benchmark::State& state) {
    JalankanGiliran(state, SemuaPosisi());
}
BENCHMARK(BM_GiliranKomputer)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GiliranKomputer_Fase(benchmark::State& state) {
    static const std::vector<PosisiGiliran> fase[3] = {PosisiFase(0, 20), PosisiFase(20, 40),
                                                       PosisiFase(40, 60)};
    JalankanGiliran(state, fase[state.range(0)]);
}
BENCHMARK(BM_GiliranKomputer_Fase)->ArgName("fase")->DenseRange(0, 2);

// Only the copy that the turn benchmarks include, to subtract it.
void BM_SalinPermainan(benchmark::State& state) {
    const auto& posisi = SemuaPosisi();
    Permainan g;
    std::size_t i = 0;
    for (auto _ : state) {
        g = posisi[i].g;
        if (++i == posisi.size()) i = 0;
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_SalinPermainan);

// Whole games through the turn driver, the player clicking random legal
// squares; colours alternate. items_per_second is games per second.
void BM_PermainanPenuh(benchmark::State& state) {
    Permainan g;
    LayarDiam layar(g, 99);
    Pembangkit acak(5);
    int pilihan = 0;
    for (auto _ : state) {
        MulaiPermainan(g, layar, acak, pilihan);
        pilihan ^= 1;
        benchmark::DoNotOptimize(g.JumlahLangkah);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PermainanPenuh)->Unit(benchmark::kMicrosecond);

} // namespace
