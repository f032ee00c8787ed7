// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a seed corpus for fuzz_core: the position at the start of computer
// turns of seeded self-played games, in the fuzzer's input format.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "flow/permainan.h"
#include "rules/aturan.h"

namespace {

using namespace kavrisu;

// Plays games through the turn driver and writes the game data at every
// seventh computer turn, as the driver starts it.
class Perekam {
public:
    // Holds a reference to the game, which must outlive this recorder; the turn driver in main
    // plays on the same object.
    Perekam(Permainan& g, std::string folder) : g_(g), folder_(std::move(folder)) {}
    // Counts recorded positions and numbers the file names; it is incremented even when a file
    // cannot be opened.
    int ditulis = 0;
    // A position is recorded when the computer-turn counter is a multiple of this value.
    int setiap = 7;

    // giliran_ is never reset, so the every-seventh count carries across games rather than
    // restarting at each Mulai.
    void Mainkan(JalankanPermainan& mesin, int pilihan) {
        mesin.Mulai(pilihan);
        // Adapter handed to MainkanTanpaLayar: Klik forwards player moves to Perekam::Klik, and
        // GiliranKomputer counts computer turns.
        struct Penggerak {
            Perekam& p;
            JalankanPermainan& mesin;
            void Klik() { p.Klik(mesin); }
            void GiliranKomputer() {
                if (++p.giliran_ % p.setiap == 0) p.Rekam();
            }
        };
        MainkanTanpaLayar(mesin, Penggerak{*this, mesin});
    }

    // If no empty square flips any disc for the player, it returns without clicking.
    void Klik(JalankanPermainan& mesin) {
        // First legal square for the player, in scan order of a shuffled start.
        const int mulai = static_cast<int>(acak_.Berikut() * 64.0F);
        for (int i = 0; i < 64; ++i) {
            // Wraps the scan so it starts anywhere yet covers all 64 squares; k = 10 gives row 2,
            // column 3.
            const int k = (mulai + i) % 64;
            const auto r = static_cast<i16>(k / 8 + 1);
            const auto c = static_cast<i16>(k % 8 + 1);
            if (g_.papan.Petak[r][c] == PetakKosong &&
                HitungBalik(g_.papan, r, c, g_.papan.WarnaPlayer) > 0) {
                // Clicks one pixel inside the top-left corner of the square, with cells 30 pixels
                // wide.
                mesin.LepasMouseBoard(c * 30.0F + 1, r * 30.0F + 1, 30);
                return;
            }
        }
    }

private:
    // Layout: 64 board bytes, 128 weight bytes in low-then-high order, then colour, four
    // coordinates, edge flags, list index, a two-byte best weight and one random byte, 202 bytes
    // in all.
    void Rekam() {
        std::vector<unsigned char> b;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c)
                b.push_back(static_cast<unsigned char>(g_.papan.Petak[r][c] / 3));
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c) {
                const auto w = static_cast<std::uint16_t>(g_.komputer.BobotPetak[r][c]);
                b.push_back(static_cast<unsigned char>(w & 0xFF));
                b.push_back(static_cast<unsigned char>(w >> 8));
            }
        b.push_back(g_.papan.WarnaPlayer == WarnaHitam ? 1 : 0);
        for (i16 v : {g_.komputer.BarisPlayer, g_.komputer.KolomPlayer, g_.komputer.BarisMusuh,
                      g_.komputer.KolomMusuh})
            b.push_back(static_cast<unsigned char>(v));
        const auto& J = g_.komputer.JendelaCari;
        // Bits 0 to 3 mark the search window touching the top, left, bottom and right edges.
        b.push_back(
            static_cast<unsigned char>((J[SisiAtas] == 1 ? 1 : 0) | (J[SisiKiri] == 1 ? 2 : 0) |
                                       (J[SisiBawah] == 8 ? 4 : 0) | (J[SisiKanan] == 8 ? 8 : 0)));
        b.push_back(static_cast<unsigned char>(g_.komputer.DaftarTerbaik.indeksAkhir));
        const auto w = static_cast<std::uint16_t>(g_.komputer.BobotTerbaik);
        b.push_back(static_cast<unsigned char>(w & 0xFF));
        b.push_back(static_cast<unsigned char>(w >> 8));
        // Draws from the same generator as Klik, so each recording shifts later player move
        // choices.
        b.push_back(static_cast<unsigned char>(acak_.Acak32() & 0xFF));
        char nama[64];
        std::snprintf(nama, sizeof nama, "/game-%04d", ditulis++);
        if (std::FILE* f = std::fopen((folder_ + nama).c_str(), "wb")) {
            std::fwrite(b.data(), 1, b.size(), f);
            std::fclose(f);
        }
    }

    Permainan& g_;
    std::string folder_;
    Pembangkit acak_{2024};
    int giliran_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: corpus_from_games FOLDER\n");
        return 2;
    }
    auto g = std::make_unique<Permainan>();
    Pembangkit acak(7);
    JalankanPermainan mesin(*g, acak);
    Perekam perekam(*g, argv[1]);
    // Sixty games, alternating choice 0 and 1.
    for (int n = 0; n < 60; ++n) perekam.Mainkan(mesin, n % 2);
    std::printf("%d inputs\n", perekam.ditulis);
    return 0;
}
