// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the game screen tests: pixel colours, fixed generators and a
// driver for modal windows.
#pragma once

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <functional>
#include <vector>

#include "tests/acak_tetap.h"

namespace uji {

inline QRegularExpression SemuaPeringatan() {
    return QRegularExpression(
        QStringLiteral("^(?!This plugin does not support propagateSizeHints\\(\\)$)"));
}

inline QColor Rgb(int r, int g, int b) {
    return {r, g, b};
}

inline QColor Piksel(const QImage& gambar, int x, int y) {
    return gambar.pixelColor(x, y);
}

// Number of pixels of exactly this colour inside a rectangle.
inline int HitungWarna(const QImage& gambar, QColor warna, QRect daerah = {}) {
    if (daerah.isNull()) daerah = gambar.rect();
    daerah &= gambar.rect();
    int n = 0;
    for (int y = daerah.top(); y <= daerah.bottom(); ++y) {
        for (int x = daerah.left(); x <= daerah.right(); ++x) {
            if (gambar.pixelColor(x, y) == warna) ++n;
        }
    }
    return n;
}

// Bounding box of the pixels of a colour.
inline QRect KotakWarna(const QImage& gambar, QColor warna, QRect daerah) {
    daerah &= gambar.rect();
    QRect kotak;
    for (int y = daerah.top(); y <= daerah.bottom(); ++y) {
        for (int x = daerah.left(); x <= daerah.right(); ++x) {
            if (gambar.pixelColor(x, y) == warna) kotak |= QRect(x, y, 1, 1);
        }
    }
    return kotak;
}

// What a message box showed.
struct IsiKotak {
    QString judul;
    QString teks;
    QMessageBox::StandardButtons tombol;
    QMessageBox::Icon ikon = QMessageBox::NoIcon;
    QMessageBox::StandardButton bawaan = QMessageBox::NoButton;
};

inline IsiKotak BacaKotak(QMessageBox* kotak) {
    IsiKotak isi;
    isi.judul = kotak->windowTitle();
    isi.teks = kotak->text();
    isi.tombol = kotak->standardButtons();
    isi.ikon = kotak->icon();
    if (auto* b = kotak->defaultButton()) isi.bawaan = kotak->standardButton(b);
    return isi;
}

// Calls the handler on every modal window that opens until stopped, from a
// timer, so that modal loops entered by the code under test get answered.
class PenjawabModal {
public:
    explicit PenjawabModal(std::function<void(QWidget*)> penjawab)
        : penjawab_(std::move(penjawab)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || modal == terakhir_) return;
            terakhir_ = modal;
            // Answer from a fresh timer event so that a nested loop started
            // by the answer does not hold this one.
            QTimer::singleShot(0, modal, [this, modal] {
                terakhir_ = nullptr;
                if (modal->isVisible()) penjawab_(modal);
            });
        });
        timer_.start();
    }

private:
    std::function<void(QWidget*)> penjawab_;
    QTimer timer_;
    QWidget* terakhir_ = nullptr;
};

} // namespace uji
