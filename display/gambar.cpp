// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/gambar.h"

#include <cmath>
#include <limits>

namespace kavrisu {

i16 Bulatkan(double nilai) {
    const double bulat = std::nearbyint(nilai); // the default mode rounds halves to even
    if (bulat < std::numeric_limits<i16>::min()) return std::numeric_limits<i16>::min();
    if (bulat > std::numeric_limits<i16>::max()) return std::numeric_limits<i16>::max();
    return static_cast<i16>(bulat);
}

void TulisTeks(Permukaan& s, const QString& teks, i16 x, i16 y, WarnaRgb warnaTeks) {
    s.SetelWarnaTeks(KeQColor(warnaTeks));
    s.SetelPosisi(x, y);
    s.Cetak(teks);
}

// Centres the text on column c's square, which spans u*c to u*(c+1), and vertically in the band of
// row 0; with u = 40, c = 3, w = 10 and h = 20 this gives (120 + 20 - 5, 10) = (135, 10).
QPoint PosisiLabelKolom(i16 ukuranPetak, int c, int w, int h) {
    const double u = ukuranPetak;
    return {Bulatkan(u * c + u / 2 - w / 2.0), Bulatkan((u - h) / 2.0)};
}

// Mirrors PosisiLabelKolom: centred across the band of column 0 and on row r's square, which spans
// u*r to u*(r+1).
QPoint PosisiLabelBaris(i16 ukuranPetak, int r, int w, int h) {
    const double u = ukuranPetak;
    return {Bulatkan((u - w) / 2.0), Bulatkan(u * r + u / 2 - h / 2.0)};
}

namespace {

// A label and its shadow one pixel below to the right.
void TulisLabel(Permukaan& s, const QString& teks, QPoint titik, WarnaRgb bayangan,
                WarnaRgb depan) {
    // The shadow goes down first so that the front text, written second, covers all of it except
    // the offset edge.
    TulisTeks(s, teks, static_cast<i16>(titik.x() + 1), static_cast<i16>(titik.y() + 1), bayangan);
    TulisTeks(s, teks, static_cast<i16>(titik.x()), static_cast<i16>(titik.y()), depan);
}

} // namespace

void GambarBoard(Permukaan& board, const Permukaan& latarJendela, const Papan& papan,
                 i16 ukuranPetak) {
    const int u = ukuranPetak;
    // The copy takes the background from the board's own place in the window, so the label bands
    // around the squares match the texture beside the board.
    board.Bersihkan();
    SalinBlok(board, 0, 0, board.LebarGambar(), board.TinggiGambar(), latarJendela, board.Kiri(),
              board.Atas());
    // The font is set before any text is measured, since LebarTeks and TinggiTeks depend on it.
    board.SetelUkuranFont(UkuranFontBoard);

    for (int c = 1; c <= 8; ++c) {
        const QString teks = QString::number(c);
        const QPoint titik =
            PosisiLabelKolom(ukuranPetak, c, board.LebarTeks(teks), board.TinggiTeks(teks));
        TulisLabel(board, teks, titik, warna::Putih, warna::BiruPutih);
    }
    for (int r = 1; r <= 8; ++r) {
        const QString teks = QString::number(r);
        const QPoint titik =
            PosisiLabelBaris(ukuranPetak, r, board.LebarTeks(teks), board.TinggiTeks(teks));
        TulisLabel(board, teks, titik, warna::Putih, warna::BiruPutih);
    }

    // Squares are read from Petak at indices 1 to 8; index 0 is the label band.
    for (int r = 1; r <= 8; ++r) {
        for (int c = 1; c <= 8; ++c) {
            // A code outside the table keeps the previous fill colour.
            switch (papan.Petak[r][c]) {
            case WarnaPutih:
                board.SetelWarnaIsi(KeQColor(warna::Putih));
                break;
            case WarnaHitam:
                board.SetelWarnaIsi(KeQColor(warna::Hitam));
                break;
            case PetakKosong:
                board.SetelWarnaIsi(KeQColor(warna::HijauTua));
                break;
            default:
                break;
            }
            // Square (r, c) sits at (u*c, u*r); with u = 40, square (1, 1) starts at (40, 40).
            const auto x = static_cast<float>(u * c);
            const auto y = static_cast<float>(u * r);
            const auto sisi = static_cast<float>(u);
            // The fill goes first and the light grey outline over it, so neighbouring squares
            // share a visible grid line.
            board.Kotak(x, y, sisi, sisi, board.WarnaIsi(), true);
            board.Kotak(x, y, sisi, sisi, KeQColor(warna::AbuMuda), false);
        }
    }
}

void GambarTanda(Permukaan& board, i16 ukuranPetak, i16 baris, i16 kolom) {
    const auto u = static_cast<float>(ukuranPetak);
    const float x = u * static_cast<float>(kolom);
    const float y = u * static_cast<float>(baris);
    const QColor hijau = KeQColor(warna::HijauTanda);
    // The two strokes run from the top-left and bottom-left corners with extents (u, u) and (u,
    // -u), which together cross the square.
    board.Garis(x, y, u, u, hijau);
    board.Garis(x, y + u, u, -u, hijau);

    board.SetelUkuranFont(UkuranFontBoard);
    board.SetelWarnaTeks(hijau);
    const QString teksKolom = QString::number(kolom);
    // These labels land exactly where GambarBoard put the numbers, so they are overwritten in
    // green with a black shadow.
    TulisLabel(board, teksKolom,
               PosisiLabelKolom(ukuranPetak, kolom, board.LebarTeks(teksKolom),
                                board.TinggiTeks(teksKolom)),
               warna::Hitam, warna::HijauTanda);
    const QString teksBaris = QString::number(baris);
    TulisLabel(board, teksBaris,
               PosisiLabelBaris(ukuranPetak, baris, board.LebarTeks(teksBaris),
                                board.TinggiTeks(teksBaris)),
               warna::Hitam, warna::HijauTanda);
}

void BuatUbinLatar(Permukaan& ubin, SumberAcak& acak) {
    // With a 128-pixel tile w is 127; a draw of 0.5 gives x = floor(64.5) = 64 and the white dot
    // at 65.
    const double w = Bulatkan(ubin.LebarGambar() - 1);
    const double h = Bulatkan(ubin.TinggiGambar() - 1);
    ubin.Bersihkan();
    const QColor gelap = KeQColor(warna::AbuTua);
    const QColor terang = KeQColor(warna::Putih);
    for (int i = 0; i < JumlahTitikUbin; ++i) {
        // Both draws are taken for every dot, x before y, so one generator sequence always gives
        // the same speckles.
        const double r1 = acak.Berikut();
        const double r2 = acak.Berikut();
        const auto x = static_cast<float>(std::floor(r1 * w + 1));
        const auto y = static_cast<float>(std::floor(r2 * h + 1));
        ubin.Titik(x, y, gelap);
        ubin.Titik(x + 1, y + 1, terang);
    }
}

void UbinkanLatar(Permukaan& latarJendela, const Permukaan& ubin) {
    // Each count gets one tile extra and the loops run to it inclusively; a 600-pixel width gives
    // 5, then i from 0 to 5, six tiles covering 768 pixels.
    const int kolom = latarJendela.LebarGambar() / UkuranUbin + 1;
    const int baris = latarJendela.TinggiGambar() / UkuranUbin + 1;
    for (int n = baris; n >= 0; --n) {
        for (int i = 0; i <= kolom; ++i) {
            SalinBlok(latarJendela, UkuranUbin * i, UkuranUbin * n, UkuranUbin, UkuranUbin, ubin, 0,
                      0);
        }
    }
}

} // namespace kavrisu
