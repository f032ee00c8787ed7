// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own X connection, for the display files that talk to the X server
// themselves. KAVRISU_XCB stays defined only where Qt has its X11 platform
// plug-in too.
#pragma once

#if defined(KAVRISU_XCB)
#include <QtGui/qguiapplication_platform.h>
#if !QT_CONFIG(xcb)
#undef KAVRISU_XCB
#endif
#endif
#if defined(KAVRISU_XCB)
#include <xcb/xcb.h>

namespace kavrisu {

// Qt's X connection, or none off X11.
xcb_connection_t* SambunganX();

} // namespace kavrisu
#endif
