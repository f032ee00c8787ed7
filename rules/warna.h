// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Screen colours, shared by the game's messages and the drawing.
#pragma once

#include <cstdint>

namespace kavrisu {

using WarnaRgb = std::uint32_t; // 0xRRGGBB

} // namespace kavrisu
