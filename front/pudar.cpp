// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/pudar.h"

#include <QGuiApplication>
#include <QWidget>

#include "display/server_x.h"

namespace kavrisu {

void BuatTrasparan(QWidget* hWndBro, int iTransp) {
    if (hWndBro == nullptr) return;
    // Only platforms that implement whole-window opacity; the others would
    // print a warning at every step and show the window opaque anyway. On X11
    // without a compositor the setting is kept but has no effect, silently.
    static const bool adaOpasitas = [] {
        const QString p = QGuiApplication::platformName();
        return p == QLatin1String("xcb") || p == QLatin1String("windows") ||
               p == QLatin1String("cocoa");
    }();
    if (!adaOpasitas) return;
    hWndBro->setWindowOpacity(static_cast<unsigned char>(iTransp) / 255.0);
    // Qt queues the opacity change on its X connection and sends it only when
    // other traffic flushes it; a fade driven by timers alone would then stall
    // on a compositing desktop, so every step is sent when it is made.
    KirimKeServerX();
}

Pemudar::Pemudar(QWidget* jendela) : QObject(jendela), jendela_(jendela) {
    timerMasuk_.setTimerType(Qt::PreciseTimer);
    timerKeluar_.setTimerType(Qt::PreciseTimer);
    connect(&timerMasuk_, &QTimer::timeout, this, &Pemudar::LangkahMasuk);
    connect(&timerKeluar_, &QTimer::timeout, this, &Pemudar::LangkahKeluar);
}

void Pemudar::SiapkanSaatMuat() {
    timerMasuk_.stop();
    timerMasuk_.setInterval(LangkahMs);
    timerKeluar_.stop();
    timerKeluar_.setInterval(LangkahMs);
    jendela_->hide();
    timerMasuk_.start();
    // The first step as soon as the event loop runs rather than one timer
    // period later; the timer then counts the next step from there.
    QTimer::singleShot(0, this, [this] {
        if (!timerMasuk_.isActive() || nilaiTransp_ != 0) return;
        LangkahMasuk();
        if (timerMasuk_.isActive()) timerMasuk_.start();
    });
}

void Pemudar::MulaiPudarKeluar() {
    timerMasuk_.stop();
    if (!timerKeluar_.isActive()) timerKeluar_.start();
}

void Pemudar::LangkahMasuk() {
    nilaiTransp_ += LangkahLevel;
    if (nilaiTransp_ > 255) {
        nilaiTransp_ = 255;
        timerMasuk_.stop();
    }
    BuatTrasparan(jendela_, nilaiTransp_);
    jendela_->show();
}

void Pemudar::LangkahKeluar() {
    nilaiTransp_ -= LangkahLevel;
    if (nilaiTransp_ < 0) {
        nilaiTransp_ = 0;
        timerKeluar_.stop();
        emit Habis();
        return;
    }
    BuatTrasparan(jendela_, nilaiTransp_);
}

} // namespace kavrisu
