// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Game flow: the turn driver, the player's click, game end and result.
#pragma once

#include "layar.h"

namespace kavrisu {

// Runs one whole game on the screen, from the opening position to its end or
// until it is abandoned. Preconditions: colours set, TandaBerhenti false.
void JalankanPermainan(Permainan& g, Layar& layar, SumberAcak& acak);

// Waits for a click on a playing square, or until the game is to stop. Returns
// false when the game was superseded while waiting.
bool TungguKlik(Permainan& g, Layar& layar);

// Mouse-up on the board surface at (x, y) in its own units: stores the square
// when a click is awaited, column first, rounding towards minus infinity.
void LepasMouseBoard(Permainan& g, float x, float y, i16 ukuranPetak);

// Counts the move; at the 60th move shows the result and returns false.
bool CekAkhir(Permainan& g, Layar& layar);

// Counts the discs and builds the result texts.
HasilPermainan HitungHasil(const Permainan& g, std::string_view judul);

// Ends the game: raises the stop flag, shows the result box and then the
// verdict in the turn label.
void TampilHasil(Permainan& g, Layar& layar, std::string_view judul);

// Puts the colour/quit button back to its idle caption.
void SiapUlang(Layar& layar);

} // namespace kavrisu

namespace kavrisu {

// Start branch of the colour command after the colour dialog was left with
// OK: sets the colours from the chosen option (1 = white, anything else =
// black), switches the button to "Udahan", lowers the stop flag and runs the
// game.
void MulaiPermainan(Permainan& g, Layar& layar, SumberAcak& acak, int pilihan);

// Quit branch after the player confirmed: the running game stops at its next
// wait for a click.
void HentikanPermainan(Permainan& g, Layar& layar);

} // namespace kavrisu
