// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's embedded pictures and music track (resources.qrc): made
// available, and the memory they were read from given back.
#pragma once

#include <QtGlobal>

namespace kavrisu {

// Registers the program's pictures and music (once); call before loading any.
void MuatSumberDaya();

// Gives back the whole pages within DATA .. DATA + UKURAN, a part of the
// program's own read-only data (its pictures and music) that has been read
// and is not needed again soon: they are read from the program's file again
// if ever touched, and until then do not count in its memory.
void LepasHalaman(const void* data, qsizetype ukuran);

} // namespace kavrisu
