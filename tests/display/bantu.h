// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for the window tests: pixel colours, fixed generators and the one
// answerer of modal windows and message boxes.
#pragma once

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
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

// Answers modal windows for the test, from a timer, as long as it lives:
// every SELANG ms the open modal window is handed to PENJAWAB (again, while
// it stays open), and where none is open LUANG runs, if given. Each call
// runs from a timer event of its own, so that a modal window or nested loop
// it starts does not hold the next one.
class PenjawabModal {
public:
    explicit PenjawabModal(std::function<void(QWidget*)> penjawab, std::function<void()> luang = {},
                           int selang = 5)
        : penjawab_(std::move(penjawab)), luang_(std::move(luang)) {
        timer_.setInterval(selang);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Detak(); });
        timer_.start();
    }
    PenjawabModal(const PenjawabModal&) = delete;
    PenjawabModal& operator=(const PenjawabModal&) = delete;

private:
    void Detak() {
        if (sibuk_) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr) {
            if (!modal->isVisible()) return;
            Kerjakan([this, p = QPointer<QWidget>(modal)] {
                if (p != nullptr && p->isVisible()) penjawab_(p);
            });
        } else if (luang_) {
            Kerjakan(luang_);
        }
    }
    void Kerjakan(std::function<void()> aksi) {
        sibuk_ = true;
        QTimer::singleShot(0, &timer_, [this, aksi = std::move(aksi)] {
            sibuk_ = false;
            aksi();
        });
    }

    std::function<void(QWidget*)> penjawab_;
    std::function<void()> luang_;
    QTimer timer_;
    bool sibuk_ = false;
};

// Runs PEMICU; the first modal message box it opens is read and answered
// with JAWAB. Returns once it was answered (nothing after 10 s without one).
inline std::optional<IsiKotak> Tanggapi(const std::function<void()>& pemicu,
                                        QMessageBox::StandardButton jawab) {
    std::optional<IsiKotak> isi;
    PenjawabModal penjawab([&](QWidget* modal) {
        auto* kotak = qobject_cast<QMessageBox*>(modal);
        if (kotak == nullptr || isi.has_value()) return;
        isi = BacaKotak(kotak);
        kotak->button(jawab)->click();
    });
    pemicu();
    (void)QTest::qWaitFor([&] { return isi.has_value(); }, 10000);
    return isi;
}

} // namespace uji
