// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' fonts: each font the program's texts are set in, mapped to an
// installed equivalent.
#pragma once

#include <QFont>
#include <QtGlobal>

namespace kavrisu {

QFont FontArial(qreal poin, bool tebal);         // Liberation Sans
QFont FontSansSerif(qreal poin, bool tebal);     // MS Sans Serif -> a sans serif
QFont FontLucidaConsole(qreal poin, bool tebal); // a monospace

} // namespace kavrisu
