// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The title window: the title artwork, the four commands, the music controls
// and the credits note; it fades in at start and fades out to end the program.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <vector>

#include "front/musik.h"
#include "front/pudar.h"

namespace kavrisu {

// A command button that shows a picture centred on a face of one colour,
// with a raised edge that sinks while it is pressed. A caption, where the
// button has one, is its text for accessibility and keyboard users; the
// picture already shows the same word and stays unobscured.
class TombolGambar : public QAbstractButton {
    Q_OBJECT
public:
    TombolGambar(const QPixmap& gambar, const QColor& muka, QWidget* parent);

    const QPixmap& Gambar() const { return gambar_; }
    const QColor& Muka() const { return muka_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    // Return and Enter press a focused button, as Space does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPixmap gambar_;
    QColor muka_;
};

// A picture that reports a click of the left mouse button, or of Space or
// Return while it has the keyboard focus (it takes the focus only by Tab,
// as a mouse click leaves the focus where it was).
class GambarKlik : public QAbstractButton {
    Q_OBJECT
public:
    GambarKlik(const QPixmap& gambar, QWidget* parent);

    QPixmap pixmap() const { return gambar_; }

signals:
    void diklik();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPixmap gambar_;
};

// A one-line label whose font is made smaller until its text fits its width.
class LabelMuat : public QLabel {
public:
    LabelMuat(const QString& teks, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool dimuat_ = false;
};

class Depan : public QWidget {
    Q_OBJECT
public:
    explicit Depan(QWidget* parent = nullptr);

    // Every picture the window shows, its icon and pointer included: what
    // the start-up prepares before the window is made.
    static std::vector<QString> GambarDipakai();

    // Load: the fade set-up (the window stays hidden until the first fade-in
    // step), then the music start.
    void Muat();

    // The line that ends every box of this window and captions the exit
    // question.
    static QString Penutup();
    // The texts of the how-to-play, about and credits boxes.
    static QString TeksCaraMain();
    static QString TeksTentang();
    static QString TeksInfo();

    Pemudar& Fade() { return pemudar_; }
    Musik& Lagu() { return musik_; }

signals:
    // Mulai was pressed: the top of the program opens the game screen.
    void MulaiDiminta();

protected:
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void KlikMulai();
    void KlikCaraMain();
    void KlikTentang();
    void KlikInfo();
    void KlikKeluar();
    void TampilkanInfo(const QString& judul, const QString& teks);

    QPixmap latar_;
    Pemudar pemudar_;
    Musik musik_;
};

} // namespace kavrisu
