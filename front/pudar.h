// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Window fade-in and fade-out through whole-window opacity.
#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace kavrisu {

// Makes the window hWndBro translucent at level iTransp (0 transparent ..
// 255 opaque). Where the window system has no opacity the call does nothing;
// failures are ignored.
void BuatTrasparan(QWidget* hWndBro, int iTransp);

// The pair of fade timers and the opacity level of one window.
class Pemudar : public QObject {
    Q_OBJECT
public:
    // One fade step: 5 levels every 15 ms, so that a whole fade takes about
    // 0.8 s whatever this machine's timers do.
    static constexpr int LangkahMs = 15;
    static constexpr int LangkahLevel = 5;

    explicit Pemudar(QWidget* jendela);

    // Load-time set-up: both timers off, the window hidden, fade-in on.
    void SiapkanSaatMuat();
    // Close request on the title window: the fade-in stops where it is and
    // the fade-out starts.
    void MulaiPudarKeluar();

    int NilaiTransp() const { return nilaiTransp_; }
    // The fade-in timer (Timer1) and the fade-out timer (Timer2).
    QTimer& Timer1() { return timerMasuk_; }
    QTimer& Timer2() { return timerKeluar_; }

    // One fade-in step and one fade-out step (public so they can be stepped
    // by hand).
    void LangkahMasuk();
    void LangkahKeluar();

signals:
    // The fade-out step that went below 0: the window is gone.
    void Habis();

private:
    QWidget* jendela_;
    QTimer timerMasuk_;
    QTimer timerKeluar_;
    int nilaiTransp_ = 0;
};

} // namespace kavrisu
