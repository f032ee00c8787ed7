// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Draws every picture of the game with QPainter.
// Usage: paint OUTPUT_DIR   (run with QT_QPA_PLATFORM=offscreen)
// Everything is computed from fixed numbers, so each run gives the same files.
// The window pictures are drawn twice from the same code: at their size, and
// at twice the pixels for screens scaled by 2 (name@2x.png, which Qt takes on
// such screens).

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QString outDir;
// Device pixels per picture pixel of the pictures being drawn: 1 or 2.
int scale = 1;

void save(const QImage &img, const char *name, bool opaque = true)
{
    QString file = QLatin1String(name);
    if (scale != 1)
        file.insert(file.lastIndexOf(QLatin1Char('.')), QStringLiteral("@%1x").arg(scale));
    const QString path = outDir + QLatin1Char('/') + file;
    const QImage out = img.convertToFormat(opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (!out.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QImage canvas(int w, int h, const QColor &fill = Qt::black)
{
    // Drawn in picture pixels; the painter maps them to `scale` times as many.
    QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(fill);
    return img;
}

qreal dist(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// ---------------------------------------------------------------- discs

// A game disc resting on a surface at `c`. rx/ry give the outline of the top
// face (ry < rx when seen at an angle); the rim gets taller the flatter the view.
void drawDisc(QPainter &p, QPointF c, qreal rx, qreal ry, bool black, bool shadow = true)
{
    const qreal tilt = std::clamp(ry / rx, 0.0, 1.0);
    const qreal thick = 0.22 * rx * std::sqrt(1.0 - tilt * tilt);
    const QPointF top = c - QPointF(0, thick);

    p.save();
    p.setPen(Qt::NoPen);

    if (shadow) {
        QRadialGradient sg(0, 0, 1);
        sg.setColorAt(0.0, QColor(0, 0, 0, 150));
        sg.setColorAt(0.75, QColor(0, 0, 0, 90));
        sg.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.save();
        p.translate(c + QPointF(rx * 0.10, ry * 0.14));
        p.scale(rx * 1.18, ry * 1.18);
        p.setBrush(sg);
        p.drawEllipse(QPointF(0, 0), 1.0, 1.0);
        p.restore();
    }

    if (thick > 0.2) {
        QPainterPath side;
        side.addEllipse(c, rx, ry);
        side.addRect(QRectF(c.x() - rx, top.y(), 2 * rx, thick));
        QLinearGradient g(c.x() - rx, 0, c.x() + rx, 0);
        if (black) {
            g.setColorAt(0.0, QColor(28, 28, 28));
            g.setColorAt(0.3, QColor(58, 58, 58));
            g.setColorAt(1.0, QColor(6, 6, 6));
        } else {
            g.setColorAt(0.0, QColor(150, 150, 146));
            g.setColorAt(0.3, QColor(205, 205, 200));
            g.setColorAt(1.0, QColor(110, 110, 106));
        }
        p.setBrush(g);
        p.drawPath(side.simplified());
    }

    // Top face: a radial gradient lit from the upper left, squashed with the view.
    p.translate(top);
    p.scale(1.0, ry / rx);
    QRadialGradient g(QPointF(0, 0), rx, QPointF(-rx * 0.38, -rx * 0.42));
    if (black) {
        g.setColorAt(0.0, QColor(104, 104, 104));
        g.setColorAt(0.35, QColor(42, 42, 42));
        g.setColorAt(1.0, QColor(8, 8, 8));
        p.setPen(QPen(QColor(70, 70, 70, 150), 0.8));
    } else {
        g.setColorAt(0.0, QColor(255, 255, 255));
        g.setColorAt(0.5, QColor(236, 236, 232));
        g.setColorAt(1.0, QColor(168, 168, 162));
        p.setPen(QPen(QColor(120, 120, 116, 200), 0.8));
    }
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), rx, rx);
    p.restore();
}

// ---------------------------------------------------------------- boards

struct Disc {
    int col;
    int row;
    bool black;
};

// An 8x8 board whose playing grid fills `quad` (corners: top-left, top-right,
// bottom-right, bottom-left). Works for flat and perspective views alike.
void drawBoard(QPainter &p, const QPolygonF &quad, std::vector<Disc> discs)
{
    QTransform t;
    QTransform::squareToQuad(quad, t);
    auto at = [&](qreal x, qreal y) { return t.map(QPointF(x / 8.0, y / 8.0)); };
    auto poly = [&](qreal x0, qreal y0, qreal x1, qreal y1) {
        return QPolygonF{at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    };

    p.save();
    p.setPen(Qt::NoPen);

    // Front edge of the frame, giving the board some height.
    const qreal cellH = dist(at(4, 7.5), at(4, 8.5));
    const QPointF drop(0, cellH * 0.28);
    {
        QPolygonF front{at(-0.45, 8.45), at(8.45, 8.45), at(8.45, 8.45) + drop, at(-0.45, 8.45) + drop};
        p.setBrush(QColor(22, 14, 8));
        p.drawPolygon(front);
    }

    // Frame, dark wood.
    {
        QLinearGradient g(at(0, -0.45), at(8, 8.45));
        g.setColorAt(0.0, QColor(58, 38, 22));
        g.setColorAt(1.0, QColor(34, 21, 12));
        p.setBrush(g);
        p.drawPolygon(poly(-0.45, -0.45, 8.45, 8.45));
        p.setBrush(QColor(16, 10, 5));
        p.drawPolygon(poly(-0.08, -0.08, 8.08, 8.08));
    }

    // Felt.
    {
        QLinearGradient g(at(4, 0), at(4, 8));
        g.setColorAt(0.0, QColor(22, 104, 52));
        g.setColorAt(1.0, QColor(34, 138, 70));
        p.setBrush(g);
        p.drawPolygon(poly(0, 0, 8, 8));
        // A soft pool of light near the middle.
        QRadialGradient light(at(4, 4), dist(at(0, 0), at(8, 8)) * 0.45);
        light.setColorAt(0.0, QColor(120, 220, 140, 55));
        light.setColorAt(1.0, QColor(120, 220, 140, 0));
        p.setBrush(light);
        p.drawPolygon(poly(0, 0, 8, 8));
    }

    // Grid lines drawn as thin mapped strips, so they taper with distance.
    const qreal hw = 0.022;
    p.setBrush(QColor(8, 52, 24));
    for (int i = 0; i <= 8; ++i) {
        p.drawPolygon(poly(i - hw, 0, i + hw, 8));
        p.drawPolygon(poly(0, i - hw, 8, i + hw));
    }
    for (auto [x, y] : {std::pair{2, 2}, {6, 2}, {2, 6}, {6, 6}}) {
        const QPointF c = at(x, y);
        const qreal r = dist(at(x - 0.07, y), at(x + 0.07, y));
        const qreal ry = dist(at(x, y - 0.07), at(x, y + 0.07));
        p.drawEllipse(c, r, ry);
    }

    // Discs, far ones first.
    std::sort(discs.begin(), discs.end(), [](const Disc &a, const Disc &b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    });
    for (const Disc &d : discs) {
        const QPointF c = at(d.col + 0.5, d.row + 0.5);
        const qreal w = dist(at(d.col, d.row + 0.5), at(d.col + 1, d.row + 0.5));
        const qreal h = dist(at(d.col + 0.5, d.row), at(d.col + 0.5, d.row + 1));
        drawDisc(p, c, 0.41 * w, 0.41 * std::min(h, w), d.black);
    }
    p.restore();
}

// Darkens the picture towards its edges (or everywhere, with inner > 0).
void vignette(QPainter &p, const QRectF &area, QPointF centre, qreal radius, int inner, int outer)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0.0, QColor(0, 0, 0, inner));
    g.setColorAt(1.0, QColor(0, 0, 0, outer));
    p.fillRect(area, g);
}

// Darkens a horizontal band from alpha a0 at y0 to alpha a1 at y1 (and beyond).
void fadeY(QPainter &p, const QRectF &area, qreal y0, qreal y1, int a0, int a1)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0.0, QColor(0, 0, 0, a0));
    g.setColorAt(1.0, QColor(0, 0, 0, a1));
    p.fillRect(area, g);
}

// ---------------------------------------------------------------- text

QFont font(const char *family, int pixelSize, bool bold, bool italic = false)
{
    QFont f{QString::fromLatin1(family)};
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Title lettering: a green glow, a dark outline and a silver fill.
void drawTitle(QPainter &p, const QString &text, const QFont &f, QPointF baselineCentre, qreal letterSpacing = 0)
{
    QFont ff = f;
    ff.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    QPainterPath path;
    const qreal w = QFontMetricsF(ff).horizontalAdvance(text) - letterSpacing;
    path.addText(baselineCentre.x() - w / 2, baselineCentre.y(), ff, text);
    const QRectF box = path.boundingRect();

    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 5; i >= 1; --i) {
        p.setPen(QPen(QColor(40, 170, 80, 22), i * 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    p.setPen(QPen(QColor(0, 0, 0, 230), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);

    QLinearGradient g(0, box.top(), 0, box.bottom());
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.48, QColor(232, 236, 232));
    g.setColorAt(0.52, QColor(188, 200, 190));
    g.setColorAt(1.0, QColor(226, 234, 228));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    p.restore();
}

// ---------------------------------------------------------------- pictures

void makeBanner()
{
    QImage img = canvas(461, 61);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Dark backdrop with a faint green band through the middle.
    QLinearGradient bg(0, 0, 461, 0);
    bg.setColorAt(0.0, QColor(0, 0, 0));
    bg.setColorAt(0.5, QColor(8, 34, 16));
    bg.setColorAt(1.0, QColor(0, 0, 0));
    p.fillRect(img.rect(), bg);
    fadeY(p, img.rect(), 0, 30, 150, 0);
    fadeY(p, QRectF(0, 30, 461, 31), 30, 61, 0, 170);

    // Thin rules above and below the lettering.
    for (qreal y : {6.5, 54.5}) {
        QLinearGradient lg(40, 0, 421, 0);
        lg.setColorAt(0.0, QColor(60, 160, 90, 0));
        lg.setColorAt(0.5, QColor(90, 200, 120, 170));
        lg.setColorAt(1.0, QColor(60, 160, 90, 0));
        p.setPen(QPen(QBrush(lg), 1.0));
        p.drawLine(QPointF(40, y), QPointF(421, y));
    }

    // A pair of discs at each end, each pair on a faint pool of light.
    for (qreal x : {38.0, 423.0}) {
        QRadialGradient pool(QPointF(x, 31), 34);
        pool.setColorAt(0.0, QColor(40, 130, 70, 110));
        pool.setColorAt(1.0, QColor(40, 130, 70, 0));
        p.fillRect(QRectF(x - 40, 0, 80, 61), pool);
    }
    drawDisc(p, QPointF(31, 27), 15, 15, true);
    drawDisc(p, QPointF(45, 36), 15, 15, false);
    drawDisc(p, QPointF(416, 36), 15, 15, true);
    drawDisc(p, QPointF(430, 27), 15, 15, false);

    drawTitle(p, QStringLiteral("Kavrisu Classic"), font("Liberation Serif", 36, true), QPointF(230.5, 43), 1.5);
    p.end();
    save(img, "banner.png");
}

void makeBackground()
{
    QImage img = canvas(553, 319);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Faint green light rising from the lower right.
    QRadialGradient glow(QPointF(470, 330), 330);
    glow.setColorAt(0.0, QColor(16, 70, 34));
    glow.setColorAt(0.6, QColor(4, 22, 10));
    glow.setColorAt(1.0, QColor(0, 0, 0));
    p.fillRect(img.rect(), glow);

    // A large board seen at an angle, most of it hidden behind the game board;
    // its near corner fills the lower right.
    drawBoard(p, QPolygonF{QPointF(300, 196), QPointF(548, 178), QPointF(690, 420), QPointF(330, 470)},
              {{3, 1, false}, {4, 1, true}, {5, 1, true}, {2, 2, true}, {3, 2, true}, {4, 2, false},
               {5, 2, false}, {6, 2, true}, {6, 1, false}, {3, 3, false}, {4, 3, true}, {5, 3, false},
               {2, 3, false}, {6, 3, true}, {7, 2, false}, {4, 4, true}, {3, 4, true}});

    // Sink everything into the dark except around the lower right.
    vignette(p, img.rect(), QPointF(470, 300), 360, 0, 235);
    fadeY(p, img.rect(), 150, 0, 0, 140);

    // A few loose discs lying in the lower left corner, in a dimmer light.
    QRadialGradient pool(QPointF(30, 312), 70);
    pool.setColorAt(0.0, QColor(14, 52, 26));
    pool.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 220, 120, 99), pool);
    drawDisc(p, QPointF(20, 272), 13, 5.5, true);
    drawDisc(p, QPointF(24, 299), 18, 7.5, false);
    drawDisc(p, QPointF(44, 313), 18, 7.5, true);
    drawDisc(p, QPointF(4, 315), 15, 6.5, true);
    fadeY(p, QRectF(0, 220, 120, 99), 319, 250, 70, 150);
    p.end();
    save(img, "background.png");
}

void makeDialog()
{
    QImage img = canvas(312, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    drawBoard(p, QPolygonF{QPointF(20, 18), QPointF(292, 18), QPointF(360, 250), QPointF(-48, 250)},
              {{3, 3, false}, {4, 3, true}, {3, 4, true}, {4, 4, false}, {2, 3, true}, {5, 2, false},
               {5, 4, true}, {2, 5, false}, {6, 5, true}, {1, 1, true}, {6, 1, false}, {4, 2, false},
               {0, 5, true}, {7, 4, false}});

    // Keep it dim so buttons and white text stay readable.
    p.fillRect(img.rect(), QColor(0, 0, 0, 150));
    vignette(p, img.rect(), QPointF(156, 80), 210, 0, 220);
    fadeY(p, img.rect(), 40, 0, 0, 200);
    p.end();
    save(img, "dialog.png");
}

void makeTitle()
{
    QImage img = canvas(312, 312);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Board motif: a wide board seen from low, between the title and the controls.
    drawBoard(p, QPolygonF{QPointF(70, 92), QPointF(242, 92), QPointF(372, 232), QPointF(-60, 232)},
              {{3, 3, false}, {4, 3, true}, {3, 4, true}, {4, 4, false}, {2, 2, true}, {5, 2, false},
               {2, 4, false}, {5, 3, true}, {4, 1, false}, {3, 1, true}, {1, 3, true}, {6, 4, false}});

    // Fade the board out below, leaving the lower half calm.
    fadeY(p, img.rect(), 118, 152, 0, 238);
    p.fillRect(QRectF(0, 152, 312, 160), QColor(0, 0, 0, 238));
    vignette(p, QRectF(0, 0, 312, 160), QPointF(156, 110), 190, 0, 255);

    // Glow behind the title.
    QRadialGradient glow(QPointF(156, 46), 130);
    glow.setColorAt(0.0, QColor(20, 90, 44, 120));
    glow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.save();
    p.translate(156, 46);
    p.scale(1.0, 0.42);
    p.translate(-156, -46);
    p.fillRect(QRectF(0, -200, 312, 500), glow);
    p.restore();

    drawTitle(p, QStringLiteral("Kavrisu"), font("Liberation Serif", 46, true), QPointF(156, 56), 2.0);
    {
        QFont f = font("Liberation Sans", 17, true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 7.0);
        const QString s = QStringLiteral("CLASSIC");
        const qreal w = QFontMetricsF(f).horizontalAdvance(s) - 7.0;
        QPainterPath path;
        path.addText(156 - w / 2, 82, f, s);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 200));
        p.drawPath(path.translated(1, 1));
        p.setBrush(QColor(120, 210, 140));
        p.drawPath(path);
        // Short rules either side of the word.
        p.setPen(QPen(QColor(90, 180, 110, 200), 1.0));
        p.drawLine(QPointF(156 - w / 2 - 40, 76.5), QPointF(156 - w / 2 - 10, 76.5));
        p.drawLine(QPointF(156 + w / 2 + 10, 76.5), QPointF(156 + w / 2 + 40, 76.5));
    }
    p.end();
    save(img, "title.png");
}

// Two overlapping grey discs seen from above, on transparency.
void makeIcon(int size, const char *name)
{
    QImage img = canvas(size, size, Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size / 16.0;
    const qreal r = 5.6 * s;

    auto disc = [&](QPointF c, QColor hi, QColor mid, QColor lo, QColor edge) {
        QRadialGradient g(c, r, c + QPointF(-r * 0.4, -r * 0.45));
        g.setColorAt(0.0, hi);
        g.setColorAt(0.45, mid);
        g.setColorAt(1.0, lo);
        p.setBrush(g);
        p.setPen(QPen(edge, std::max(0.8, 0.9 * s)));
        p.drawEllipse(c, r - 0.45 * s, r - 0.45 * s);
    };
    disc(QPointF(6.0, 6.0) * s, QColor(140, 140, 140), QColor(84, 84, 84), QColor(52, 52, 52), QColor(30, 30, 30));
    if (size > 16) {
        // Shadow of the front disc on the back one.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QPointF(10.4, 10.5) * s, r, r);
    }
    disc(QPointF(10.0, 10.0) * s, QColor(248, 248, 248), QColor(204, 204, 204), QColor(158, 158, 158),
         QColor(96, 96, 96));
    p.end();
    save(img, name, false);
}

// The pointing hand is modelled upright (fingertip at the origin, index finger
// along -y) from capsules and a rounded box, tipped over to point up and to the
// left, and sampled once per pixel. Outlines are then added around the whole
// shape and between the parts that should read as separate (folded fingers,
// thumb), which keeps the result crisp in two colours.
constexpr qreal HandTilt = 27.0; // degrees to the left of straight up
constexpr qreal HandScale = 0.94;

struct HandPart {
    enum Kind { Capsule, Box } kind;
    qreal x0, y0, x1, y1, r; // capsule: segment ends; box: corners
};

bool insidePart(const HandPart &h, qreal x, qreal y)
{
    if (h.kind == HandPart::Capsule) {
        const qreal dx = h.x1 - h.x0, dy = h.y1 - h.y0;
        const qreal t = std::clamp(((x - h.x0) * dx + (y - h.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - h.x0 - t * dx, y - h.y0 - t * dy) <= h.r;
    }
    const qreal cx = std::clamp(x, h.x0 + h.r, h.x1 - h.r);
    const qreal cy = std::clamp(y, h.y0 + h.r, h.y1 - h.r);
    return std::hypot(x - cx, y - cy) <= h.r;
}

void makeHand()
{
    // Back to front.
    enum { Empty, Palm, Pinky, Ring, Middle, Index, Thumb, Cuff, PartCount };
    HandPart parts[PartCount] = {};
    parts[Pinky] = {HandPart::Capsule, 9.9, 10.4, 9.9, 14.5, 1.55};
    parts[Ring] = {HandPart::Capsule, 6.8, 9.2, 6.8, 15.0, 1.6};
    parts[Middle] = {HandPart::Capsule, 3.6, 8.6, 3.6, 15.5, 1.6};
    parts[Palm] = {HandPart::Box, -1.9, 11.0, 11.5, 19.6, 3.2};
    parts[Index] = {HandPart::Capsule, 0.0, 1.9, 0.0, 12.0, 1.9};
    parts[Thumb] = {HandPart::Capsule, -4.4, 12.4, -0.6, 14.9, 1.75};
    parts[Cuff] = {HandPart::Box, -0.9, 19.6, 10.6, 22.2, 0.6};
    // Pairs that get a dividing line (the front one keeps its colour).
    auto divided = [](int a, int b) {
        if (a > b)
            std::swap(a, b);
        return (a == Pinky && b == Ring) || (a == Ring && b == Middle) || (a == Middle && b == Index)
            || ((a == Palm || a == Index) && b == Thumb) || (a == Palm && b == Cuff) || (a == Thumb && b == Cuff);
    };

    const int N = 64;
    const qreal tilt = HandTilt * M_PI / 180.0, cs = std::cos(tilt), sn = std::sin(tilt);
    const QPointF origin(20.0, 16.0);
    std::vector<int> label(N * N, Empty);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Screen -> upright model: undo the tilt (a turn to the left).
            const qreal sx = x + 0.5 - origin.x(), sy = y + 0.5 - origin.y();
            const qreal ux = (sx * cs - sy * sn) / HandScale, uy = (sx * sn + sy * cs) / HandScale;
            for (int k = PartCount - 1; k > Empty; --k)
                if (insidePart(parts[k], ux, uy)) {
                    label[y * N + x] = k;
                    break;
                }
        }
    auto lab = [&](int x, int y) { return (x < 0 || y < 0 || x >= N || y >= N) ? int(Empty) : label[y * N + x]; };

    QImage big(N, N, QImage::Format_ARGB32);
    big.fill(Qt::transparent);
    const QRgb black = qRgba(0, 0, 0, 255), white = qRgba(255, 255, 255, 255);
    const int nb[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const int me = lab(x, y);
            bool edge = false;
            for (auto &d : nb) {
                const int other = lab(x + d[0], y + d[1]);
                if (me == Empty ? other != Empty : (other > me && divided(me, other)))
                    edge = true;
            }
            if (edge)
                big.setPixel(x, y, black);
            else if (me != Empty)
                big.setPixel(x, y, white);
        }

    // The hot spot is the painted pixel reaching furthest in the pointing direction.
    const qreal dx = -sn, dy = -cs;
    int tipX = 0, tipY = 0;
    qreal best = -1e9;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (qAlpha(big.pixel(x, y)) && x * dx + y * dy > best + 1e-9) {
                best = x * dx + y * dy;
                tipX = x;
                tipY = y;
            }
    const QImage hand = big.copy(tipX - 12, tipY - 9, 32, 32);
    // Nothing may be cut off by the crop.
    int inside = 0, total = 0;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            total += qAlpha(big.pixel(x, y)) != 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            inside += qAlpha(hand.pixel(x, y)) != 0;
    if (inside != total) {
        std::fprintf(stderr, "hand does not fit its 32x32 box (tip %d,%d)\n", tipX, tipY);
        std::exit(1);
    }
    save(hand, "hand.png", false);
}

void makeButton(int w, int h, const char *text, const char *name)
{
    QImage img = canvas(w, h);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = font("Liberation Sans", 12, true);
    p.setFont(f);
    p.setPen(Qt::white);
    const QFontMetricsF fm(f);
    const QString s = QString::fromUtf8(text);
    const qreal tw = fm.horizontalAdvance(s);
    if (tw > w - 4) {
        std::fprintf(stderr, "\"%s\" does not fit %d px\n", text, w);
        std::exit(1);
    }
    // Centre the capital height in the button.
    const qreal capH = fm.capHeight();
    const qreal baseline = std::round((h + capH) / 2.0);
    p.drawText(QPointF(std::round((w - tw) / 2.0), baseline), s);
    p.end();
    save(img, name);
}

void makeMusicSymbols()
{
    {
        QImage img = canvas(17, 16);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF{QPointF(5, 3), QPointF(13.5, 8), QPointF(5, 13)});
        p.end();
        save(img, "play.png");
    }
    {
        QImage img = canvas(17, 16);
        QPainter p(&img);
        p.fillRect(QRect(4, 3, 3, 10), Qt::white);
        p.fillRect(QRect(10, 3, 3, 10), Qt::white);
        p.end();
        save(img, "pause.png");
    }
    {
        QImage img = canvas(17, 16);
        QPainter p(&img);
        p.fillRect(QRect(4, 3, 9, 10), Qt::white);
        p.fillRect(QRect(5, 4, 7, 8), Qt::black);
        p.end();
        save(img, "stop.png");
    }
}

// A spiral-bound note pad with ruled lines.
void makeNotepad()
{
    QImage img = canvas(16, 16, Qt::transparent);
    QPainter p(&img);
    const QColor paper(252, 248, 220), edge(120, 110, 80), rule(120, 160, 210), cover(40, 80, 150);
    p.fillRect(QRect(2, 2, 12, 14), edge);
    p.fillRect(QRect(3, 3, 10, 12), paper);
    p.fillRect(QRect(2, 2, 12, 3), cover);
    for (int y : {7, 9, 11, 13})
        p.fillRect(QRect(4, y, 8, 1), rule);
    p.fillRect(QRect(5, 6, 1, 9), QColor(230, 120, 120));
    for (int x : {4, 7, 10}) {
        p.fillRect(QRect(x, 0, 2, 1), QColor(70, 70, 70));
        p.fillRect(QRect(x, 1, 1, 3), QColor(200, 200, 200));
        p.fillRect(QRect(x + 1, 1, 1, 3), QColor(90, 90, 90));
    }
    p.end();
    save(img, "notepad16.png", false);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[argc - 1]);

    makeIcon(16, "icon16.png");
    makeIcon(64, "icon64.png");
    makeIcon(128, "icon128.png");
    makeHand();
    // The pictures inside the windows, at 1x and at 2x.
    for (const int s : {1, 2}) {
        scale = s;
        makeBanner();
        makeBackground();
        makeDialog();
        makeTitle();
        makeButton(44, 25, "Mulai", "btn_mulai.png");
        makeButton(65, 25, "Tentang", "btn_tentang.png");
        makeButton(65, 25, "Keluar", "btn_keluar.png");
        makeButton(65, 25, "Cara Main", "btn_caramain.png");
        makeMusicSymbols();
        makeNotepad();
    }
    return 0;
}
