// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The close request of a window that a modal box blocks.
#pragma once

class QWidget;

namespace kavrisu {

// While a modal box is open the toolkit drops the window system's close
// request for the windows it blocks. This lets the close box of the given
// window through anyway, as a close() of the window. Does nothing where the
// window system is not X11.
void TerimaTutupSaatModal(QWidget* jendela);

} // namespace kavrisu
