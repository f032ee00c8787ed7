// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/permukaan.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace kavrisu {

namespace {

// 96 dots per inch: 18 points are 24 pixels, whatever the screen reports.
constexpr int TitikPerMeter = 3780;

// Device pixels from a coordinate in pixels.
int KePerangkat(double nilai, qreal rasio) {
    // The tiny nudge keeps products such as 5.0 stored as 4.999… from flooring one device pixel
    // short. At ratio 1.25, pixel 3 gives 3 and pixel 4 gives 5.
    return static_cast<int>(std::floor(nilai * rasio + 1e-9));
}

QImage GambarBaru(int lebar, int tinggi, QColor latar, qreal rasio) {
    // Enough device pixels to cover the whole area, also at ratios like 1.25.
    QImage gambar(static_cast<int>(std::ceil(qMax(lebar, 0) * rasio - 1e-9)),
                  static_cast<int>(std::ceil(qMax(tinggi, 0) * rasio - 1e-9)),
                  QImage::Format_RGB32);
    gambar.setDevicePixelRatio(rasio);
    gambar.setDotsPerMeterX(TitikPerMeter);
    gambar.setDotsPerMeterY(TitikPerMeter);
    gambar.fill(latar);
    return gambar;
}

// Aliased drawing: every pixel gets exactly the colour asked for.
void SiapkanPelukis(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
}

} // namespace

Permukaan::Permukaan(QWidget* induk, QColor latar) : QWidget(induk), latar_(latar) {
    // paintEvent covers the whole widget with the image, so Qt is told not to erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_.setStyleStrategy(QFont::NoAntialias);
    // The screen's ratio when the surface is made: what is drawn stays in
    // the image, so it is not redrawn for another ratio later.
    rasio_ = qMax<qreal>(1, devicePixelRatioF());
    gambar_ = GambarBaru(0, 0, latar_, rasio_);
}

void Permukaan::Tempatkan(int kiri, int atas, int lebar, int tinggi) {
    // The image is fitted here rather than left to resizeEvent, so drawing into a hidden surface
    // right after placing it already has the right size.
    setGeometry(kiri, atas, lebar, tinggi);
    SesuaikanGambar();
}

void Permukaan::SetelBingkai(bool ada) {
    if (bingkai_ == ada) return;
    bingkai_ = ada;
    // Turning the frame on shrinks the drawable area by 2 * LebarBingkai in each direction;
    // turning it off enlarges it by the same amount.
    SesuaikanGambar();
    Perbarui();
}

void Permukaan::Bersihkan() {
    gambar_.fill(latar_);
    posX_ = 0;
    posY_ = 0;
    Perbarui();
}

void Permukaan::SetelGambar(const QImage& gambar) {
    // The picture is drawn at the top-left of a fresh image the size of the drawable area.
    // Whatever extends past that area is cut off, and any uncovered part keeps the background
    // colour.
    QImage baru = GambarBaru(lebar_, tinggi_, latar_, rasio_);
    QPainter p(&baru);
    p.drawImage(0, 0, gambar);
    p.end();
    gambar_ = baru;
    Perbarui();
}

void Permukaan::SetelFont(const QFont& font) {
    font_ = font;
    font_.setStyleStrategy(QFont::NoAntialias);
}

void Permukaan::SetelUkuranFont(qreal poin) {
    font_.setPointSizeF(poin);
}

void Permukaan::SetelPosisi(float x, float y) {
    posX_ = x;
    posY_ = y;
}

void Permukaan::Cetak(const QString& teks) {
    QPainter p(&gambar_);
    SiapkanPelukis(p);
    p.setFont(font_);
    p.setPen(warnaTeks_);
    // The metrics are taken for the image itself, so they use its 96 dpi rather than the screen's.
    // They then match what is drawn.
    const QFontMetrics ukuran(font_, &gambar_);
    // The position is the top-left of the text, so the baseline lies one ascent lower. Afterwards
    // the position advances by the text's width, so the next Cetak continues on the same line.
    p.drawText(QPointF(posX_, posY_ + static_cast<float>(ukuran.ascent())), teks);
    p.end();
    posX_ += static_cast<float>(ukuran.horizontalAdvance(teks));
    Perbarui();
}

int Permukaan::LebarTeks(const QString& teks) const {
    return QFontMetrics(font_, &gambar_).horizontalAdvance(teks);
}

int Permukaan::TinggiTeks(const QString& /*teks*/) const {
    // This is the font's line height; the text itself does not change it.
    return QFontMetrics(font_, &gambar_).height();
}

void Permukaan::Garis(float x1, float y1, float dx, float dy, QColor warna) {
    QPainter p(&gambar_);
    SiapkanPelukis(p);
    QPen pena(warna);
    pena.setWidth(lebarPena_);
    pena.setCapStyle(Qt::SquareCap);
    p.setPen(pena);
    p.drawLine(QPointF(x1, y1), QPointF(x1 + dx, y1 + dy));
    p.end();
    Perbarui();
}

void Permukaan::Kotak(float x1, float y1, float dx, float dy, QColor warna, bool isi) {
    QPainter p(&gambar_);
    SiapkanPelukis(p);
    // Normalising allows negative dx and dy, so a box can be given from either corner.
    const QRectF kotak = QRectF(QPointF(x1, y1), QPointF(x1 + dx, y1 + dy)).normalized();
    if (isi) {
        // Both end points belong to the box.
        p.fillRect(QRectF(kotak.topLeft(), kotak.size() + QSizeF(1, 1)), warna);
    } else {
        QPen pena(warna);
        pena.setWidth(lebarPena_);
        pena.setJoinStyle(Qt::MiterJoin);
        p.setPen(pena);
        p.setBrush(Qt::NoBrush);
        p.drawRect(kotak);
    }
    p.end();
    Perbarui();
}

void Permukaan::Titik(float x, float y, QColor warna) {
    // Conversion truncates toward zero, so x = -0.5 becomes pixel 0 and is drawn.
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    // Each logical pixel fills its whole block of device pixels. The valid() check below skips any
    // device pixel past the image's last column or row.
    if (px < 0 || py < 0 || px >= lebar_ || py >= tinggi_) return;
    const int x0 = KePerangkat(px, rasio_), x1 = KePerangkat(px + 1, rasio_);
    const int y0 = KePerangkat(py, rasio_), y1 = KePerangkat(py + 1, rasio_);
    for (int dy = y0; dy < y1; ++dy) {
        for (int dx = x0; dx < x1; ++dx) {
            if (gambar_.valid(dx, dy)) gambar_.setPixelColor(dx, dy, warna);
        }
    }
    Perbarui();
}

void SalinBlok(Permukaan& tujuan, int xTujuan, int yTujuan, int lebar, int tinggi,
               const Permukaan& sumber, int xSumber, int ySumber) {
    // A rectangle with zero or negative width or height copies nothing and triggers no repaint.
    if (lebar <= 0 || tinggi <= 0) return;
    QPainter p(&tujuan.gambar_);
    // Source mode replaces the destination pixels with the source pixels instead of blending them.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The source rectangle in the source's device pixels, placed at a point
    // in pixels: with equal ratios every device pixel is copied unchanged.
    const qreal r = sumber.rasio_;
    // At ratio 1.25, xSumber = 4 with lebar = 8 gives device x = 5 and device width 15 - 5 = 10.
    const QRect dariSumber(KePerangkat(xSumber, r), KePerangkat(ySumber, r),
                           KePerangkat(xSumber + lebar, r) - KePerangkat(xSumber, r),
                           KePerangkat(ySumber + tinggi, r) - KePerangkat(ySumber, r));
    p.drawImage(QPoint(xTujuan, yTujuan), sumber.gambar_, dariSumber);
    p.end();
    tujuan.Perbarui();
}

void Permukaan::SesuaikanGambar() {
    const int tepi = Tepi();
    const QSize ukuran(width() - 2 * tepi, height() - 2 * tepi);
    // When the size is unchanged, the existing drawing is kept untouched.
    if (QSize(lebar_, tinggi_) == ukuran) return;
    lebar_ = qMax(ukuran.width(), 0);
    tinggi_ = qMax(ukuran.height(), 0);
    // The drawing stays where it was in the drawable area's own units.
    QImage baru = GambarBaru(lebar_, tinggi_, latar_, rasio_);
    QPainter p(&baru);
    p.drawImage(0, 0, gambar_);
    p.end();
    gambar_ = baru;
}

void Permukaan::paintEvent(QPaintEvent* /*e*/) {
    QPainter p(this);
    const int tepi = Tepi();
    if (tepi > 0) {
        // With a frame, a grey 1-pixel outline takes the widget's outer edge, and the image is
        // drawn inside it.
        p.setPen(QColor(128, 128, 128));
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    p.drawImage(tepi, tepi, gambar_);
}

void Permukaan::resizeEvent(QResizeEvent* /*e*/) {
    SesuaikanGambar();
}

void Permukaan::mousePressEvent(QMouseEvent* e) {
    // The frame width is subtracted, so listeners get points in the same units that drawing uses.
    const QPointF titik = e->position() - QPointF(Tepi(), Tepi());
    emit TekanMouse(e->button(), e->modifiers(), static_cast<float>(titik.x()),
                    static_cast<float>(titik.y()));
}

void Permukaan::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF titik = e->position() - QPointF(Tepi(), Tepi());
    emit LepasMouse(e->button(), e->modifiers(), static_cast<float>(titik.x()),
                    static_cast<float>(titik.y()));
}

} // namespace kavrisu
