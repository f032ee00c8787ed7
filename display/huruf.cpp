// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/huruf.h"

#include <QString>

namespace kavrisu {

namespace {
// The style hint lets Qt's font matching fall back to a family of the same kind when the named
// family is not installed.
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

// The monospace hint keeps the fallback fixed-width, so any column alignment in the text holds.
QFont FontLucidaConsole(qreal poin, bool tebal) {
    return BuatFont(QStringLiteral("DejaVu Sans Mono"), QFont::Monospace, poin, tebal);
}

} // namespace kavrisu
