// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The computer's weight adjustment. The steps and rules numbered in the
// comments are described in docs/weight-adjustment.md.
#include "opponent/lawan.h"
#include "rules/aturan.h"

namespace kavrisu {

namespace {

// One edge line: row L (square i is (L, i)) or column L (square i is (i, L)).
struct Garis {
    const Papan& p;
    Komputer& k;
    int L;
    bool kolom;
    i16 sel(int i) const { return kolom ? p.Petak[i][L] : p.Petak[L][i]; }
    i16& bobot(int i) const { return kolom ? k.BobotPetak[i][L] : k.BobotPetak[L][i]; }
};

// Captures along an edge from a computer disc at square v looking towards
// square 1: a run of player discs ending in an empty square.
void TangkapKeKiri(const Garis& garis, int v, i16 musuh, i16 player) {
    if (garis.sel(v) != musuh || garis.sel(v - 1) == PetakKosong) return;
    int e = v - 1;
    while (garis.sel(e) == player) --e;
    if (e >= 1 && garis.sel(e) == PetakKosong &&
        !(garis.sel(v + 1) == player && garis.sel(e - 1) == PetakKosong))
        garis.bobot(e) = 26;
}

// The same towards square 8 from a computer disc at square k.
void TangkapKeKanan(const Garis& garis, int k, i16 player) {
    int e = k + 1;
    while (garis.sel(e) == player) ++e;
    if (e <= 8 && garis.sel(e) == PetakKosong &&
        !(garis.sel(k - 1) == player && garis.sel(e + 1) == PetakKosong))
        garis.bobot(e) = 26;
}

// Edge captures for both L; returns early (skipping the rest) when a computer
// disc on column L has an empty square below it.
void LangkahTangkap(const Papan& p, Komputer& kom, i16 musuh, i16 player) {
    for (int L : {1, 8}) {
        const Garis baris{p, kom, L, false};
        const Garis kolom{p, kom, L, true};
        for (int v = 4; v <= 8; ++v) {
            TangkapKeKiri(baris, v, musuh, player);
            TangkapKeKiri(kolom, v, musuh, player);
        }
        for (int k = 1; k <= 5; ++k) {
            if (baris.sel(k) == musuh && baris.sel(k + 1) != PetakKosong)
                TangkapKeKanan(baris, k, player);
            if (kolom.sel(k) == musuh) {
                if (kolom.sel(k + 1) == PetakKosong) return;
                TangkapKeKanan(kolom, k, player);
            }
        }
    }
}

} // namespace

void AturBobot(const Papan& p, Komputer& k, const i16& bobotTerbaik) {
    const auto& P = p.Petak;
    auto& B = k.BobotPetak;
    const i16 M = p.WarnaMusuh;
    const i16 Pl = p.WarnaPlayer;
    const i16 E = PetakKosong;

    // Step 1: squares two places from a corner. Rule 1 needs only (1, 3).
    if (P[1][3] == M || (P[3][1] == M && P[2][2] == Pl)) B[3][1] = B[1][3] = 1;
    if ((P[6][8] == M || P[8][6] == M) && P[7][7] == Pl) B[8][6] = B[6][8] = 1;
    if ((P[3][8] == M || P[1][6] == M) && P[2][7] == Pl) B[1][6] = B[3][8] = 1;
    if ((P[8][3] == M || P[6][1] == M) && P[7][2] == Pl) B[6][1] = B[8][3] = 1;

    // Step 2: the rest only when a last move lies on the outer ring.
    if (!DiTepi(k.BarisPlayer, k.KolomPlayer) && !DiTepi(k.BarisMusuh, k.KolomMusuh)) return;

    // Step 3: neighbours along the edges.
    for (int L : {1, 8}) {
        for (int m = 2; m <= 7; ++m) {
            if (P[m][L] == M) B[m + 1][L] = B[m - 1][L] = 21;
            if (P[L][m] == M) B[L][m + 1] = B[L][m - 1] = 21;
        }
        for (int m = 2; m <= 7; ++m) {
            if (P[m][L] == Pl) {
                B[m + 1][L] = 2;
                B[m - 1][L] = 2;
            }
            if (P[L][m] == Pl) {
                B[L][m + 1] = bobotTerbaik; // the input value, not 2
                B[L][m - 1] = 2;
            }
        }
    }

    // Step 4: the squares beside the corners along the edges.
    B[1][2] = B[1][7] = B[2][1] = B[7][1] = 1;
    B[2][8] = B[7][8] = B[8][2] = B[8][7] = 1;

    // Step 5: an edge square between two player discs.
    for (int m = 2; m <= 7; ++m) {
        if (P[1][m - 1] == Pl && P[1][m + 1] == Pl) B[1][m] = 2;
        if (P[8][m - 1] == Pl && P[8][m + 1] == Pl) B[8][m] = 2;
        if (P[m - 1][1] == Pl && P[m + 1][1] == Pl) B[m][1] = 2;
        if (P[m - 1][8] == Pl && P[m + 1][8] == Pl) B[m][8] = 2;
    }

    // Step 6: captures along an edge.
    LangkahTangkap(p, k, M, Pl);

    // Step 7: corners held by the computer.
    if (P[1][1] == M) {
        for (int i = 2; i <= 6; ++i) B[1][i] = 20;
        for (int i = 2; i <= 6; ++i) B[i][1] = 20;
    }
    if (P[1][8] == M) {
        for (int i = 2; i <= 6; ++i) B[i][8] = 20;
        for (int i = 7; i >= 3; --i) B[1][i] = 20;
    }
    if (P[8][1] == M) {
        for (int i = 7; i >= 3; --i) B[i][1] = 20;
        for (int i = 2; i <= 6; ++i) B[8][i] = 20;
    }
    if (P[8][8] == M) {
        for (int i = 3; i <= 6; ++i) B[i][8] = 20;
        for (int i = 3; i <= 6; ++i) B[8][i] = 20;
    }

    // Step 8: diagonal neighbours of occupied corners.
    if (P[1][1] != E) B[2][2] = 5;
    if (P[1][8] != E) B[2][7] = 5;
    if (P[8][1] != E) B[7][2] = 5;
    if (P[8][8] != E) B[7][7] = 5;

    // Step 9: the corners.
    B[1][1] = B[1][8] = B[8][1] = B[8][8] = 30;

    // Step 10: the last three rules write fixed squares whatever u is.
    for (int u = 3; u <= 6; ++u) {
        if (P[1][u] == M) B[2][u] = 4;
        if (P[8][u] == M) B[7][1] = 4;
        if (P[u][1] == M) B[1][2] = 4;
        if (P[u][8] == M) B[1][7] = 4;
    }

    // Step 11: edge patterns. Rule 8 looks at the corner (8, 8), not (5, 8).
    if (P[4][1] == M && P[7][1] == Pl && P[6][1] == E && P[5][1] == E) B[6][1] = 26;
    if (P[1][4] == M && P[1][7] == Pl && P[1][6] == E && P[1][5] == E) B[1][6] = 26;
    if (P[5][1] == M && P[2][1] == Pl && P[3][1] == E && P[4][1] == E) B[3][1] = 26;
    if (P[1][5] == M && P[1][2] == Pl && P[1][3] == E && P[1][4] == E) B[1][3] = 26;
    if (P[8][5] == M && P[8][2] == Pl && P[8][3] == E && P[8][4] == E) B[8][3] = 26;
    if (P[5][8] == M && P[2][8] == Pl && P[3][8] == E && P[4][8] == E) B[3][8] = 26;
    if (P[8][4] == M && P[8][7] == Pl && P[8][5] == E && P[8][6] == E) B[8][6] = 26;
    if (P[4][8] == M && P[7][8] == Pl && P[8][8] == E && P[6][8] == E) B[6][8] = 26;
}

} // namespace kavrisu
