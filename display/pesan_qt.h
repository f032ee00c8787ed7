// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one handler of Qt's own messages.
#pragma once

#include <QString>

namespace kavrisu {

// What ends the program when Qt cannot start a thread; SEBAB is the system's
// reason as Qt gives it.
using AkhiriTanpaBenang = void (*)(const QString& sebab);

// Installs the handler, once: Qt's messages go on to the handler that was
// installed before it, with three exceptions. Qt's remark that the
// session's runtime folder is open to other users is about the session, not
// the game, and is left out. Under a screen reader Qt hands every key press
// to the accessibility registry first and waits a tenth of a second for its
// answer; a screen reader busy for longer makes Qt deliver the key itself
// and warn, and warn again when the late answer comes: nothing is lost, and
// the two warnings are left out. A thread Qt cannot start leaves it waiting
// for that thread for ever, or deaf to the X server: where AKHIRI is given,
// it is called instead (the program ends at once).
void PasangPenyaringPesanQt(AkhiriTanpaBenang akhiri = nullptr);

} // namespace kavrisu
