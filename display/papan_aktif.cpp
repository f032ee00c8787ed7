// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/papan_aktif.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace kavrisu {

namespace {

// Board side in squares. The cursor is clamped to 1..8 with it, and KabarkanIsi walks rows and
// columns 1..8 with it.
constexpr int SisiPapan = 8;

} // namespace

// StrongFocus lets both Tab and a click give the board the focus, so the arrow and Return keys
// reach keyPressEvent.
PapanAktif::PapanAktif(QWidget* induk) : Permukaan(induk, Qt::black) {
    PasangAksesPapan();
    setFocusPolicy(Qt::StrongFocus);
}

void PapanAktif::SetelPapan(const Papan* papan, i16 ukuranPetak) {
    papan_ = papan;
    ukuranPetak_ = ukuranPetak;
}

void PapanAktif::SetelKursor(int baris, int kolom) {
    const auto baru = [](int n) { return static_cast<i16>(std::clamp(n, 1, SisiPapan)); };
    const i16 b = baru(baris);
    const i16 k = baru(kolom);
    // Pressing Up on row 1 asks for row 0, which is clamped back to 1. The position is then
    // unchanged, so there is no repaint and no repeated focus announcement.
    if (b == barisKursor_ && k == kolomKursor_) return;
    barisKursor_ = b;
    kolomKursor_ = k;
    update();
    KabarkanKursor();
}

bool PapanAktif::KursorTampak() const {
    return keyboardDipakai_ && hasFocus();
}

void PapanAktif::PilihPetak(int baris, int kolom) {
    SetelKursor(baris, kolom);
    // The signal carries the clamped cursor rather than the arguments, so a request for (0, 9)
    // emits (1, 8).
    emit PetakDipilih(barisKursor_, kolomKursor_);
}

QString PapanAktif::NamaPetak(int baris, int kolom) const {
    const bool diPapan = baris >= 1 && baris <= SisiPapan && kolom >= 1 && kolom <= SisiPapan;
    // Coordinates off the board are named as empty instead of being looked up, so at() is never
    // given an index outside 1..8.
    return kavrisu::NamaPetak(baris, kolom,
                              diPapan ? isiTerakhir_.at(baris).at(kolom) : PetakKosong);
}

void PapanAktif::SetelKeterangan(const QString& teks) {
    keterangan_ = teks;
    KabarkanKeterangan(*this);
}

void PapanAktif::KabarkanIsi() {
    if (papan_ == nullptr) return;
    // The previous picture is copied before it is replaced. Each of the 64 squares is compared
    // against it, and only squares whose content changed are reported.
    const IsiPapan lama = isiTerakhir_;
    isiTerakhir_ = IsiDari(*papan_);
    for (int r = 1; r <= SisiPapan; ++r) {
        for (int c = 1; c <= SisiPapan; ++c) {
            if (lama.at(r).at(c) != isiTerakhir_.at(r).at(c)) KabarkanIsiPetak(*this, r, c);
        }
    }
    // The move is announced only when CariLangkah finds one move between the old and the new
    // squares.
    if (const std::optional<Langkah> langkah = CariLangkah(lama, isiTerakhir_))
        Umumkan(this, TeksLangkah(*langkah, papan_->WarnaPlayer));
}

void PapanAktif::KabarkanKursor() {
    KabarkanFokusPetak(*this);
}

void PapanAktif::paintEvent(QPaintEvent* e) {
    Permukaan::paintEvent(e);
    if (!KursorTampak()) return;
    // A frame inside the square: black outside, yellow within, so that it
    // shows on green, black and white squares alike and never looks like
    // the green cross of the move marker.
    const int u = ukuranPetak_;
    // tepi is the frame width on one side. Row and column n start n squares in, so with u = 30 and
    // no frame, column 4 starts at x = 120.
    const int tepi = (width() - LebarGambar()) / 2;
    const QRect petak(tepi + u * kolomKursor_, tepi + u * barisKursor_, u, u);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    // The black frame is 1 pixel, 2 pixels inside the square. The 2-pixel yellow frame is 4 pixels
    // inside.
    p.drawRect(petak.adjusted(2, 2, -3, -3));
    QPen kuning(KeQColor(WarnaKursor), 2);
    kuning.setJoinStyle(Qt::MiterJoin);
    p.setPen(kuning);
    p.drawRect(QRectF(petak).adjusted(4, 4, -4, -4));
}

void PapanAktif::keyPressEvent(QKeyEvent* e) {
    const auto dipakai = [this] {
        keyboardDipakai_ = true;
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    };
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        dipakai();
        // Up gives db = -1 and Down gives +1; Left and Right change dk the same way.
        const int db = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
        const int dk = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
        SetelKursor(barisKursor_ + db, kolomKursor_ + dk);
        // The repaint runs even when the cursor did not move. The first key press can make the
        // frame visible without moving the cursor.
        update();
        e->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        dipakai();
        update();
        e->accept();
        // One press plays once, however long the key is held.
        if (!e->isAutoRepeat()) PilihPetak(barisKursor_, kolomKursor_);
        return;
    default:
        Permukaan::keyPressEvent(e);
    }
}

void PapanAktif::focusInEvent(QFocusEvent* e) {
    // Focus gained by Tab or Backtab counts as keyboard use, so the frame shows. Focus gained by a
    // click does not.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
        keyboardDipakai_ = true;
    Permukaan::focusInEvent(e);
    update();
    // After the toolkit has told assistive technology that the board has the
    // focus, which it does once this handler has run.
    QTimer::singleShot(0, this, [this] { KabarkanKursor(); });
}

void PapanAktif::focusOutEvent(QFocusEvent* e) {
    Permukaan::focusOutEvent(e);
    // The repaint removes the frame, because KursorTampak needs the focus.
    update();
}

} // namespace kavrisu
