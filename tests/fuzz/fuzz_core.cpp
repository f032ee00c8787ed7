// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the game logic: builds an arbitrary position from the
// input and runs the weight adjustment, the move choice, the random pick, a
// move and the player's move test on it, checking their invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "opponent/lawan.h"
#include "rules/aturan.h"

namespace {

using namespace kavrisu;

// Reads the fuzz input front to back, one byte at a time; once the input is used up every read
// gives 0, so even an empty input yields a full position (each square then gets Kode[0], a white
// disc, and each weight 0).
class Masukan {
public:
    Masukan(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Two bytes, low byte first, reinterpreted as signed: bytes 0x34 0x12 give 0x1234, and 0xFF
    // 0xFF give -1, so negative weights are reached too.
    i16 Kata() {
        const auto lo = Byte();
        const auto hi = Byte();
        return static_cast<i16>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Random source that returns the same value on every call, so the square AmbilAcak picks depends
// only on one input byte.
class DrawTetap final : public SumberAcak {
public:
    explicit DrawTetap(float r) : r_(r) {}
    float Berikut() override { return r_; }

private:
    float r_;
};

// abort() makes libFuzzer record the failing input as a crash.
void Pastikan(bool syarat) {
    if (!syarat) std::abort();
}

bool KodeSah(i16 v) {
    return v == WarnaPutih || v == WarnaHitam || v == PetakKosong;
}

// Checks every cell of the UkuranGrid grid: each holds one of the three codes, and each cell
// DiLuarPapan reports stays empty.
void PeriksaPapan(const Papan& p) {
    for (int r = 0; r < UkuranGrid; ++r)
        for (int c = 0; c < UkuranGrid; ++c) {
            Pastikan(KodeSah(p.Petak[r][c]));
            if (DiLuarPapan(r, c)) Pastikan(p.Petak[r][c] == PetakKosong);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Masukan in(data, size);
    Papan p;
    Komputer k;
    // The board and weights are started normally first, so cells outside rows and columns 1..8
    // keep their started values; only the 8x8 squares are overwritten from the input below.
    MulaiPapan(p);
    MulaiBobot(k);
    constexpr i16 Kode[3] = {WarnaPutih, WarnaHitam, PetakKosong};
    // One byte per square; modulo 3 picks white, black or empty, so positions no real game reaches
    // are covered too.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) p.Petak[r][c] = Kode[in.Byte() % 3];
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) k.BobotPetak[r][c] = in.Kata();
    const bool pemainHitam = (in.Byte() & 1U) != 0;
    p.WarnaPlayer = pemainHitam ? WarnaHitam : WarnaPutih;
    p.WarnaMusuh = pemainHitam ? WarnaPutih : WarnaHitam;
    // Modulo 10 limits each of these to 0..9.
    k.BarisPlayer = static_cast<i16>(in.Byte() % 10);
    k.KolomPlayer = static_cast<i16>(in.Byte() % 10);
    k.BarisMusuh = static_cast<i16>(in.Byte() % 10);
    k.KolomMusuh = static_cast<i16>(in.Byte() % 10);
    const std::uint8_t sisi = in.Byte();
    // Each window edge gets one of two values (top and left 1 or 2, bottom and right 7 or 8),
    // which gives PilihLangkah room to widen the window, as checked after the call.
    k.JendelaCari[SisiAtas] = (sisi & 1U) ? 1 : 2;
    k.JendelaCari[SisiKiri] = (sisi & 2U) ? 1 : 2;
    k.JendelaCari[SisiBawah] = (sisi & 4U) ? 8 : 7;
    k.JendelaCari[SisiKanan] = (sisi & 8U) ? 8 : 7;
    // Leaves an arbitrary stale length in the list; when no square qualifies, the list must come
    // back byte for byte unchanged.
    k.DaftarTerbaik.indeksAkhir = static_cast<i16>(in.Byte() % DaftarLangkah::Kapasitas);
    i16 bobotTerbaik = in.Kata();
    // Maps the byte into [0, 1): 0 gives 0.0, 255 gives 255/256.
    const float r = static_cast<float>(in.Byte()) / 256.0F;

    // The legal-square bit map agrees with the closed-run walk, both colours.
    for (const i16 warna : {WarnaHitam, WarnaPutih}) {
        const std::uint64_t peta = PetaLangkahSah(p, warna);
        for (int i = 0; i < 64; ++i) {
            // Bit i is row i/8+1, column i%8+1; for example, i = 10 is row 2, column 3.
            const auto y = static_cast<i16>(i / 8 + 1);
            const auto x = static_cast<i16>(i % 8 + 1);
            const bool sah = p.Petak[y][x] == PetakKosong && HitungBalik(p, y, x, warna) > 0;
            Pastikan(((peta >> i) & 1U) == (sah ? 1U : 0U));
        }
    }

    // Weight adjustment: reads the board, writes only playing-square weights.
    const Papan papanLama = p;
    const Komputer komputerLama = k;
    AturBobot(p, k, bobotTerbaik);
    Pastikan(std::memcmp(p.Petak, papanLama.Petak, sizeof p.Petak) == 0);
    for (int y = 0; y < UkuranGrid; ++y)
        for (int x = 0; x < UkuranGrid; ++x)
            if (DiLuarPapan(y, x)) Pastikan(k.BobotPetak[y][x] == komputerLama.BobotPetak[y][x]);

    // Move choice.
    const DaftarLangkah daftarLama = k.DaftarTerbaik;
    const i16 jendelaLama[4] = {k.JendelaCari[0], k.JendelaCari[1], k.JendelaCari[2],
                                k.JendelaCari[3]};
    const HasilPilih pilih = PilihLangkah(p, k);
    bobotTerbaik = pilih.bobotTerbaik;
    const i16 balikTerbaik = pilih.balikTerbaik;
    const auto& J = k.JendelaCari;
    // The window may only grow, and it stays within rows and columns 1..8.
    Pastikan(J[SisiAtas] <= jendelaLama[SisiAtas] && J[SisiAtas] >= 1);
    Pastikan(J[SisiKiri] <= jendelaLama[SisiKiri] && J[SisiKiri] >= 1);
    Pastikan(J[SisiBawah] >= jendelaLama[SisiBawah] && J[SisiBawah] <= 8);
    Pastikan(J[SisiKanan] >= jendelaLama[SisiKanan] && J[SisiKanan] <= 8);

    // The best legal square of the window, found here the plain way.
    int bobotMaks = -1;
    int balikMaks = 0;
    int jumlahTerbaik = 0;
    for (int y = J[SisiAtas]; y <= J[SisiBawah]; ++y)
        for (int x = J[SisiKiri]; x <= J[SisiKanan]; ++x) {
            if (p.Petak[y][x] != PetakKosong || k.BobotPetak[y][x] < 0) continue;
            const int n = HitungBalik(p, static_cast<i16>(y), static_cast<i16>(x), p.WarnaMusuh);
            if (n == 0) continue;
            const int w = k.BobotPetak[y][x];
            // Higher weight wins and equal weight goes to more flips; for example, weight 5 with 2
            // flips followed by weight 5 with 3 flips resets the tie count to 1.
            if (w > bobotMaks || (w == bobotMaks && n > balikMaks)) {
                bobotMaks = w;
                balikMaks = n;
                jumlahTerbaik = 1;
            } else if (w == bobotMaks && n == balikMaks) {
                ++jumlahTerbaik;
            }
        }
    // With no usable square, both results must be 0 and the list untouched.
    if (bobotMaks < 0) {
        Pastikan(bobotTerbaik == 0 && balikTerbaik == 0);
        Pastikan(std::memcmp(&k.DaftarTerbaik, &daftarLama, sizeof daftarLama) == 0);
        return 0;
    }
    Pastikan(bobotTerbaik == bobotMaks && balikTerbaik == balikMaks);
    const auto& d = k.DaftarTerbaik;
    // The list must hold exactly the squares that tie on weight and flips.
    Pastikan(d.indeksAkhir + 1 == jumlahTerbaik);
    for (int i = 0; i <= d.indeksAkhir; ++i) {
        const i16 y = d.baris[static_cast<std::size_t>(i)];
        const i16 x = d.kolom[static_cast<std::size_t>(i)];
        Pastikan(y >= J[SisiAtas] && y <= J[SisiBawah] && x >= J[SisiKiri] && x <= J[SisiKanan]);
        Pastikan(p.Petak[y][x] == PetakKosong);
        Pastikan(k.BobotPetak[y][x] == bobotTerbaik);
        Pastikan(HitungBalik(p, y, x, p.WarnaMusuh) == balikTerbaik);
        if (i > 0) {
            // Row*10+column grows strictly in row-major order because columns stay below 10: (2,8)
            // gives 28, which is less than 31 for (3,1).
            const int sebelumnya = d.baris[static_cast<std::size_t>(i - 1)] * 10 +
                                   d.kolom[static_cast<std::size_t>(i - 1)];
            Pastikan(y * 10 + x > sebelumnya); // scan order
        }
    }
    // The pick and the move are only tested when the best weight is at least 1.
    if (bobotTerbaik < 1) return 0;

    // The pick lands on a listed square; playing it turns exactly what it
    // reports, all of them player discs that become computer discs.
    DrawTetap draw(r);
    const PetakDipilih dipilih = AmbilAcak(k, draw);
    k.BarisMusuh = dipilih.baris;
    k.KolomMusuh = dipilih.kolom;
    bool terdaftar = false;
    for (int i = 0; i <= d.indeksAkhir; ++i)
        terdaftar = terdaftar || (d.baris[static_cast<std::size_t>(i)] == k.BarisMusuh &&
                                  d.kolom[static_cast<std::size_t>(i)] == k.KolomMusuh);
    Pastikan(terdaftar);
    // Snapshot for the cell-by-cell diff after the flips.
    const Papan sebelumLangkah = p;
    const i16 balik = BalikKeping(p, k.BarisMusuh, k.KolomMusuh, p.WarnaMusuh);
    Pastikan(balik == balikTerbaik);
    // Only flipped cells may differ; the target square is still empty here, so BalikKeping must
    // not place the disc itself or the old-player-disc check would fail on it.
    int berubah = 0;
    for (int y = 0; y < UkuranGrid; ++y)
        for (int x = 0; x < UkuranGrid; ++x)
            if (p.Petak[y][x] != sebelumLangkah.Petak[y][x]) {
                ++berubah;
                Pastikan(sebelumLangkah.Petak[y][x] == p.WarnaPlayer);
                Pastikan(p.Petak[y][x] == p.WarnaMusuh);
            }
    Pastikan(berubah == balik);
    // The disc is placed only after the diff, so the placement is not counted as a flip.
    p.Petak[k.BarisMusuh][k.KolomMusuh] = p.WarnaMusuh;
    PeriksaPapan(p);

    // The player's move test agrees with a plain scan.
    bool adaLangkah = false;
    for (int y = 1; y <= 8 && !adaLangkah; ++y)
        for (int x = 1; x <= 8 && !adaLangkah; ++x)
            adaLangkah =
                p.Petak[y][x] == PetakKosong &&
                HitungBalik(p, static_cast<i16>(y), static_cast<i16>(x), p.WarnaPlayer) > 0;
    // CekLangkah must report Buntu exactly when the scan finds no legal square for the player.
    Pastikan((CekLangkah(p) == HasilCek::Buntu) == !adaLangkah);
    return 0;
}
