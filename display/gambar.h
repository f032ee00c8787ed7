// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Board drawing, the move marker and the background texture on drawing
// surfaces.
#pragma once

#include <QString>

#include "display/permukaan.h"
#include "opponent/acak.h"
#include "rules/papan.h"
#include "rules/warna.h"

namespace kavrisu {

// Colours of the board picture (0xRRGGBB).
namespace warna {
inline constexpr WarnaRgb Putih = 0xFFFFFF;
inline constexpr WarnaRgb Hitam = 0x000000;
inline constexpr WarnaRgb HijauTua = 0x215E21;   // 33, 94, 33: empty square
inline constexpr WarnaRgb AbuMuda = 0xC0C0C0;    // 192, 192, 192: grid, tile
inline constexpr WarnaRgb AbuTua = 0x808080;     // 128, 128, 128: texture dots
inline constexpr WarnaRgb BiruPutih = 0xF0F8FF;  // 240, 248, 255: coordinate labels
inline constexpr WarnaRgb HijauTanda = 0x00FF00; // the move marker
} // namespace warna

inline constexpr qreal UkuranFontBoard = 18;
inline constexpr int UkuranUbin = 128;
inline constexpr int JumlahTitikUbin = 501;

// Nearest integer, halves to the even neighbour, as a 16-bit integer.
i16 Bulatkan(double nilai);

// Text at (x, y) in a colour: glyphs only, the text's top-left at the point.
void TulisTeks(Permukaan& s, const QString& teks, i16 x, i16 y, WarnaRgb warnaTeks);

// Where the label of column c (row 0) or row r (column 0) goes for a text of
// width w and height h.
QPoint PosisiLabelKolom(i16 ukuranPetak, int c, int w, int h);
QPoint PosisiLabelBaris(i16 ukuranPetak, int r, int w, int h);

// Repaints the whole board from Petak: the window background under the board,
// the coordinate labels with their shadows, the squares filled and outlined.
void GambarBoard(Permukaan& board, const Permukaan& latarJendela, const Papan& papan,
                 i16 ukuranPetak);

// The green cross over the square and its column and row numbers in green
// (the drawing part of the move marker; the pause is the caller's).
void GambarTanda(Permukaan& board, i16 ukuranPetak, i16 baris, i16 kolom);

// Speckles the tile: cleared to its background, then 501 dark grey dots each
// with a white one below to the right, placed by the generator.
void BuatUbinLatar(Permukaan& ubin, SumberAcak& acak);

// Covers the window background with copies of the tile, bottom row first.
void UbinkanLatar(Permukaan& latarJendela, const Permukaan& ubin);

} // namespace kavrisu
