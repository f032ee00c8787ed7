// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform the windows are shown on, chosen before any application
// object exists.
#pragma once

#include <QString>

namespace kavrisu {

// Qt's options of the command line that bear on the display.
struct OpsiLayar {
    QString platform;     // -platform
    QString display;      // -display: the X display
    QString folderPlugin; // -platformpluginpath
};

// Chooses the platform and checks that it can show windows. The user's
// choice (-platform, else QT_QPA_PLATFORM) is kept when it names an
// installed plug-in; an unknown name is refused here rather than by Qt's
// abort. Without a choice an X display that answers (Xwayland included) is
// taken, where windows keep their places and fade; else a Wayland compositor
// natively. An X server that does not answer within a few seconds counts as
// unreachable; a platform that needs no display (offscreen, minimal, ...) is
// not checked. The choice is handed to Qt through QT_QPA_PLATFORM, so Qt
// tries nothing else and prints nothing. Returns an empty string, or the
// line to print before the start ends.
QString PilihPlatform(const OpsiLayar& opsi);

} // namespace kavrisu
