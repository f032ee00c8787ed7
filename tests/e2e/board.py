# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The board as the game-playing tests keep it: a dict from (row, column),
1 to 8, to "B", "W" or "E", and the usual rules of a move on it."""


def play(board, r, c, me):
    """Plays me on (r, c) with the usual flips; returns the flips (0: illegal)."""
    if board[r, c] != "E":
        return 0
    other = "W" if me == "B" else "B"
    total = 0
    for dr in (-1, 0, 1):
        for dc in (-1, 0, 1):
            if dr == 0 and dc == 0:
                continue
            rr, cc, run = r + dr, c + dc, []
            while 1 <= rr <= 8 and 1 <= cc <= 8 and board[rr, cc] == other:
                run.append((rr, cc))
                rr, cc = rr + dr, cc + dc
            if run and 1 <= rr <= 8 and 1 <= cc <= 8 and board[rr, cc] == me:
                for sq in run:
                    board[sq] = me
                total += len(run)
    if total:
        board[r, c] = me
    return total
