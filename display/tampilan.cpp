// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/tampilan.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

// The pictures are linked from a static library; naming their initialiser
// here, in a file every window uses, makes sure the linker keeps them.
static void InitSumberDaya() {
    Q_INIT_RESOURCE(resources);
}

namespace kavrisu {

void MuatSumberDaya() {
    static const bool dimuat = [] {
        InitSumberDaya();
        return true;
    }();
    (void)dimuat;
}

QPixmap GambarProgram(const QString& nama) {
    MuatSumberDaya();
    const QString dasar = QStringLiteral(":/pictures/") + nama;
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        QString nama2x = dasar;
        nama2x.insert(nama2x.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        QPixmap besar(nama2x);
        if (!besar.isNull()) {
            besar.setDevicePixelRatio(2.0);
            return besar;
        }
    }
    return QPixmap(dasar);
}

void PasangIkonDanKursor(QWidget* jendela) {
    MuatSumberDaya();
    // The 16-pixel icon, and the same two discs drawn larger for desktops
    // that show window icons bigger or on scaled screens.
    static const QIcon ikon = [] {
        QIcon i(QStringLiteral(":/pictures/icon16.png"));
        i.addFile(QStringLiteral(":/pictures/icon64.png"));
        i.addFile(QStringLiteral(":/pictures/icon128.png"));
        return i;
    }();
    static const QCursor tangan(QPixmap(QStringLiteral(":/pictures/hand.png")), 12, 9);
    jendela->setWindowIcon(ikon);
    jendela->setCursor(tangan);
}

namespace {
QFont BuatFont(const QString& keluarga, QFont::StyleHint gaya, qreal poin, bool tebal) {
    QFont f(keluarga);
    f.setStyleHint(gaya);
    f.setPointSizeF(poin);
    f.setBold(tebal);
    return f;
}
} // namespace

QFont FontArial(qreal poin, bool tebal) {
    return BuatFont(QStringLiteral("Liberation Sans"), QFont::SansSerif, poin, tebal);
}

QFont FontSansSerif(qreal poin, bool tebal) {
    return BuatFont(QStringLiteral("DejaVu Sans"), QFont::SansSerif, poin, tebal);
}

QFont FontLucidaConsole(qreal poin, bool tebal) {
    return BuatFont(QStringLiteral("DejaVu Sans Mono"), QFont::Monospace, poin, tebal);
}

} // namespace kavrisu
