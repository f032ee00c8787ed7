// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing surface: a picture area that keeps its drawing in a persistent
// image, drawn into even while hidden, with the few drawing operations the
// board, the move marker and the background texture need. All coordinates
// are the window's pixels; the image holds as many device pixels per pixel
// as the screen has (2 x 2 on a screen scaled by 2), so lines, boxes and
// text are drawn at the screen's full resolution.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include "rules/warna.h"

namespace kavrisu {

// 0xRRGGBB as a colour.
inline QColor KeQColor(WarnaRgb warna) {
    return QColor(static_cast<int>((warna >> 16U) & 0xFFU), static_cast<int>((warna >> 8U) & 0xFFU),
                  static_cast<int>(warna & 0xFFU));
}

class Permukaan : public QWidget {
    Q_OBJECT
public:
    // Width of the thin frame; it lies inside the outer size.
    static constexpr int LebarBingkai = 1;

    explicit Permukaan(QWidget* induk = nullptr, QColor latar = Qt::black);

    // Outer position and size in the window; the drawable area follows at
    // once, also while the surface is hidden.
    void Tempatkan(int kiri, int atas, int lebar, int tinggi);

    // Drawable area, in pixels.
    int LebarGambar() const { return lebar_; }
    int TinggiGambar() const { return tinggi_; }
    // Device pixels per pixel of the persistent image, fixed when the
    // surface is made.
    qreal RasioPiksel() const { return rasio_; }
    // Position of the surface in its window's client area.
    int Kiri() const { return x(); }
    int Atas() const { return y(); }

    // A thin frame or none; removing it enlarges the drawable area.
    void SetelBingkai(bool ada);
    bool Berbingkai() const { return bingkai_; }

    void SetelWarnaLatar(QColor warna) { latar_ = warna; }
    QColor WarnaLatar() const { return latar_; }
    // Fills the drawable area with the background colour; the current
    // position goes back to (0, 0).
    void Bersihkan();

    // The persistent image (current picture, in device pixels with its
    // ratio set), and replacing it by a copy of another picture.
    const QImage& Gambar() const { return gambar_; }
    void SetelGambar(const QImage& gambar);

    void SetelFont(const QFont& font);
    const QFont& Font() const { return font_; }
    void SetelUkuranFont(qreal poin);
    void SetelWarnaTeks(QColor warna) { warnaTeks_ = warna; }
    QColor WarnaTeks() const { return warnaTeks_; }
    void SetelWarnaIsi(QColor warna) { warnaIsi_ = warna; }
    QColor WarnaIsi() const { return warnaIsi_; }

    // Current drawing position and text printed there: glyphs only, the
    // top-left of the text at the position.
    void SetelPosisi(float x, float y);
    float PosisiX() const { return posX_; }
    float PosisiY() const { return posY_; }
    void Cetak(const QString& teks);
    // Size of a text in the current font, in pixels.
    int LebarTeks(const QString& teks) const;
    int TinggiTeks(const QString& teks) const;

    void SetelLebarPena(int lebar) { lebarPena_ = lebar; }
    int LebarPena() const { return lebarPena_; }
    // Line from (x1, y1) to (x1 + dx, y1 + dy).
    void Garis(float x1, float y1, float dx, float dy, QColor warna);
    // Box from (x1, y1) to (x1 + dx, y1 + dy): filled with the colour, or its
    // outline only.
    void Kotak(float x1, float y1, float dx, float dy, QColor warna, bool isi);
    // One pixel (all its device pixels); a point outside the drawable area is
    // dropped.
    void Titik(float x, float y, QColor warna);

    void SetelTerlihat(bool terlihat) { setVisible(terlihat); }

    // Copies pixels unchanged from one surface to another; what falls outside
    // the destination is dropped.
    friend void SalinBlok(Permukaan& tujuan, int xTujuan, int yTujuan, int lebar, int tinggi,
                          const Permukaan& sumber, int xSumber, int ySumber);

signals:
    // Mouse press and release with the point in the drawable area's units.
    void TekanMouse(Qt::MouseButton tombol, Qt::KeyboardModifiers shift, float x, float y);
    void LepasMouse(Qt::MouseButton tombol, Qt::KeyboardModifiers shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int Tepi() const { return bingkai_ ? LebarBingkai : 0; }
    void SesuaikanGambar();
    void Perbarui() { update(); }

    QImage gambar_;
    qreal rasio_ = 1;
    int lebar_ = 0;
    int tinggi_ = 0;
    QColor latar_;
    QColor warnaTeks_ = Qt::black;
    QColor warnaIsi_ = Qt::black;
    QFont font_;
    float posX_ = 0;
    float posY_ = 0;
    int lebarPena_ = 1;
    bool bingkai_ = false;
};

void SalinBlok(Permukaan& tujuan, int xTujuan, int yTujuan, int lebar, int tinggi,
               const Permukaan& sumber, int xSumber, int ySumber);

} // namespace kavrisu
