// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The playing board as a control: the drawing surface the board is drawn on,
// with a square cursor for the keyboard; for screen readers a list of its 64
// squares (display/akses.h) that tells each move as it is drawn.
#pragma once

#include <QString>
#include <optional>

#include "display/akses.h"
#include "display/permukaan.h"
#include "rules/papan.h"

namespace kavrisu {

// Colour of the keyboard cursor's frame; the move marker is green.
inline constexpr WarnaRgb WarnaKursor = 0xFFFF00;

class PapanAktif : public Permukaan {
    Q_OBJECT
public:
    explicit PapanAktif(QWidget* induk = nullptr);

    // The board the cells are read from and the side of one square.
    void SetelPapan(const Papan* papan, i16 ukuranPetak);
    const Papan* Data() const { return papan_; }
    i16 UkuranPetak() const { return ukuranPetak_; }

    // The keyboard cursor: always on a playing square.
    i16 BarisKursor() const { return barisKursor_; }
    i16 KolomKursor() const { return kolomKursor_; }
    // Moves the cursor, kept inside 1..8.
    void SetelKursor(int baris, int kolom);
    // The cursor frame is drawn: the board has the focus and the keyboard
    // has been used on it or to reach it.
    bool KursorTampak() const;

    // Plays the square as a click on its centre would (moving the cursor
    // there first).
    void PilihPetak(int baris, int kolom);

    // "baris 4, kolom 5: hitam" ("putih", "kosong"), as last drawn.
    QString NamaPetak(int baris, int kolom) const;

    // The accessible description of the board (the computer's last move).
    void SetelKeterangan(const QString& teks);
    const QString& Keterangan() const { return keterangan_; }

    // The board has just been drawn: tells assistive technology which
    // squares changed since the last drawing, and announces the move when
    // the change is one move.
    void KabarkanIsi();
    // The squares as last drawn.
    const IsiPapan& IsiTergambar() const { return isiTerakhir_; }
    // Keeps the squares as last drawn as the board before the last move
    // (when the peek board gets its picture); nothing before the first.
    void SimpanSebelumnya() { sebelumnya_ = isiTerakhir_; }
    const std::optional<IsiPapan>& Sebelumnya() const { return sebelumnya_; }

signals:
    // Return, Space or a cell's press action on a square.
    void PetakDipilih(i16 baris, i16 kolom);

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void KabarkanKursor();

    const Papan* papan_ = nullptr;
    i16 ukuranPetak_ = 30;
    i16 barisKursor_ = 4;
    i16 kolomKursor_ = 4;
    bool keyboardDipakai_ = false;
    IsiPapan isiTerakhir_ = IsiKosong();
    std::optional<IsiPapan> sebelumnya_;
    QString keterangan_;
};

} // namespace kavrisu
