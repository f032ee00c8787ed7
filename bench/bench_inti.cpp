// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the headless game logic: one computer turn on positions from
// real games, and whole games through the turn driver.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "flow/permainan.h"
#include "opponent/lawan.h"
#include "rules/aturan.h"

namespace {

using namespace kavrisu;

// A player that answers every wait for a click at once with a random legal
// square. The computer's turns go through the driver unchanged.
class PemainDiam : public Pengamat {
public:
    PemainDiam(Permainan& g, std::uint64_t benih) : g_(g), acak_(benih) {}

    void Klik(JalankanPermainan& mesin) {
        std::uint64_t sah = PetaLangkahSah(g_.papan, g_.papan.WarnaPlayer);
        const int n = std::popcount(sah);
        if (n == 0) { // cannot happen: the driver only waits when the player can move
            mesin.Udahan();
            return;
        }
        for (auto k = acak_.Acak32() % static_cast<std::uint32_t>(n); k > 0; --k) sah &= sah - 1;
        const int i = std::countr_zero(sah);
        mesin.LepasMouseBoard(static_cast<float>(i % 8 + 1) * 30.0F + 15.0F,
                              static_cast<float>(i / 8 + 1) * 30.0F + 15.0F, 30);
    }

    // The player's clicks are always legal; a refused one means the move
    // generator above is wrong.
    void CatatPetakDitolak(std::string_view, i16, i16) override { ++ditolak; }
    int ditolak = 0;

protected:
    Permainan& g_;
    Pembangkit acak_;
};

// One computer turn as the driver starts it: the game data just before the
// weight adjustment, with the best weight carried over from the previous turn.
struct PosisiGiliran {
    Permainan g;
};

// Computer turns from seeded random games, both colours; kept in game
// order so that a benchmark run walks through openings, middle and endings.
const std::vector<PosisiGiliran>& SemuaPosisi() {
    static const std::vector<PosisiGiliran> posisi = [] {
        std::vector<PosisiGiliran> v;
        Permainan g;
        Pembangkit acak(20240611);
        JalankanPermainan mesin(g, acak);
        for (int n = 0; n < 64; ++n) {
            PemainDiam pemain(g, 1000 + static_cast<std::uint64_t>(n));
            mesin.SetelPengamat(&pemain);
            mesin.Mulai(n % 2);
            struct Penggerak {
                PemainDiam& pemain;
                JalankanPermainan& mesin;
                std::vector<PosisiGiliran>& v;
                const Permainan& g;
                void Klik() { pemain.Klik(mesin); }
                void GiliranKomputer() { v.push_back({g}); }
            };
            MainkanTanpaLayar(mesin, Penggerak{pemain, mesin, v, g});
            if (pemain.ditolak != 0) std::abort();
        }
        return v;
    }();
    return posisi;
}

// The same turns, split by how far the game had got (moves played).
std::vector<PosisiGiliran> PosisiFase(int dari, int sampai) {
    std::vector<PosisiGiliran> v;
    for (const auto& p : SemuaPosisi())
        if (p.g.papan.JumlahLangkah >= dari && p.g.papan.JumlahLangkah < sampai) v.push_back(p);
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
        AturBobot(g.papan, g.komputer, g.komputer.BobotTerbaik);
        const HasilPilih hasil = PilihLangkah(g.papan, g.komputer);
        PetakDipilih petak;
        if (hasil.bobotTerbaik >= 1) petak = AmbilAcak(g.komputer, acak);
        benchmark::DoNotOptimize(petak.baris);
        benchmark::DoNotOptimize(petak.kolom);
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
    PemainDiam pemain(g, 99);
    Pembangkit acak(5);
    JalankanPermainan mesin(g, acak);
    int pilihan = 0;
    for (auto _ : state) {
        mesin.Mulai(pilihan);
        MainkanTanpaLayar(mesin, [&] { pemain.Klik(mesin); });
        pilihan ^= 1;
        benchmark::DoNotOptimize(g.papan.JumlahLangkah);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PermainanPenuh)->Unit(benchmark::kMicrosecond);

} // namespace
