// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/ikon.h"

#include "display/persiapan.h"
#include "resources/sumber_daya.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace kavrisu {

QPixmap GambarProgram(const QString& nama) {
    MuatSumberDaya();
    QImage siap = AmbilGambarSiap(nama);
    const QString dasar = QStringLiteral(":/pictures/") + nama;
    if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0) {
        QString nama2x = dasar;
        nama2x.insert(nama2x.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        QPixmap besar = QPixmap::fromImage(BacaPng(nama2x));
        if (!besar.isNull()) {
            besar.setDevicePixelRatio(2.0);
            return besar;
        }
    }
    return QPixmap::fromImage(siap.isNull() ? BacaPng(dasar) : std::move(siap));
}

namespace {
const char* const NamaIkon[] = {"icon16.png", "icon64.png", "icon128.png"};
const char* const NamaKursor = "hand.png";

// A picture that has one size only, whatever the screen's scale.
QPixmap GambarAsli(const QString& nama) {
    QImage siap = AmbilGambarSiap(nama);
    return QPixmap::fromImage(siap.isNull() ? BacaPng(QStringLiteral(":/pictures/") + nama)
                                            : std::move(siap));
}
} // namespace

std::vector<QString> GambarIkonDanKursor() {
    std::vector<QString> nama;
    for (const char* n : NamaIkon) nama.push_back(QLatin1String(n));
    nama.push_back(QLatin1String(NamaKursor));
    return nama;
}

void PasangIkonDanKursor(QWidget* jendela) {
    MuatSumberDaya();
    // The 16-pixel icon, and the same two discs drawn larger for desktops
    // that show window icons bigger or on scaled screens.
    static const QIcon ikon = [] {
        QIcon i;
        for (const char* n : NamaIkon) i.addPixmap(GambarAsli(QLatin1String(n)));
        return i;
    }();
    static const QCursor tangan(GambarAsli(QLatin1String(NamaKursor)), 12, 9);
    jendela->setWindowIcon(ikon);
    jendela->setCursor(tangan);
}

} // namespace kavrisu
