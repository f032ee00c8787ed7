# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game through the accessibility tree alone (AT-SPI).

Runs inside a private D-Bus session (dbus-run-session) with DISPLAY set to a
private X server: starts the accessibility bus and registry, then the
program with Qt's accessibility switched on, and plays black against the
computer using only what a screen reader has: buttons found by name and
pressed by their actions, the board read square by square from its list,
the status label's texts and change events, the board's description and the
result box. Every position is checked against the Reversi rules: the
player's flips and each of the computer's replies.

Usage: a11y_game.py PROGRAM WORKDIR
"""

import os
import re
import subprocess
import sys
import time

from board import play

PROGRAM, WORKDIR = sys.argv[1], sys.argv[2]
PROCS = []


def log(*args):
    print(time.strftime("[%H:%M:%S]"), *args, file=sys.stderr, flush=True)


def fail(msg):
    log("FAIL:", msg)
    for p in reversed(PROCS):
        if p.poll() is None:
            p.kill()
            p.wait()
    sys.exit(1)


def start(cmd, name, env=None):
    out = open(os.path.join(WORKDIR, name + ".out"), "w")
    err = open(os.path.join(WORKDIR, name + ".err"), "w")
    p = subprocess.Popen(cmd, stdout=out, stderr=err, env=env)
    PROCS.append(p)
    return p


def wait_until(what, fn, timeout, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        pump()
        v = fn()
        if v:
            return v
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(step)


def pump():
    pass  # replaced once GLib is imported


# --- the accessibility bus and registry, then the program -----------------
start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "bus")
deadline = time.monotonic() + 15
while subprocess.call(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                       "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) != 0:
    if time.monotonic() > deadline:
        fail("the accessibility bus did not start")
    time.sleep(0.1)
start(["/usr/libexec/at-spi2-registryd"], "registry")
time.sleep(0.5)

import pyatspi  # noqa: E402  (needs the bus running)
from gi.repository import GLib  # noqa: E402

_ctx = GLib.MainContext.default()


def pump():  # noqa: F811
    while _ctx.pending():
        _ctx.iteration(False)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
env.pop("QT_ACCESSIBILITY", None)
program = start([PROGRAM], "program", env)


def children(acc):
    try:
        return [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return []


def walk(acc):
    yield acc
    if acc.getRoleName() == "list":
        return
    for c in children(acc):
        if c is not None:
            yield from walk(c)


def find(root, role, name=None):
    for a in walk(root):
        try:
            if a.getRoleName() == role and (name is None or a.name == name):
                return a
        except Exception:
            continue
    return None


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def press(acc, prefer=("Press", "Toggle")):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for want in prefer:
        if want in names:
            action.doAction(names.index(want))
            return
    fail("no press action on %r: %s" % (acc.name, names))


def app():
    desk = pyatspi.Registry.getDesktop(0)
    for a in children(desk):
        try:
            if a is not None and a.name == "KavrisuProject":
                return a
        except Exception:
            continue
    return None


def window_with(role, name):
    """The top-level window of the program that holds a showing control."""
    a = app()
    if a is None:
        return None
    for w in children(a):
        b = find(w, role, name)
        if b is not None and showing(b):
            return w
    return None


# --- the status label and its announcements --------------------------------
STATUS_EVENTS = []


def on_event(e):
    try:
        if e.source.getRoleName() != "label":
            return
        if not e.source.getState().contains(pyatspi.STATE_VISIBLE):
            return
        text = e.source.queryText().getText(0, -1)
    except Exception:
        return
    if not STATUS_EVENTS or STATUS_EVENTS[-1] != text:
        STATUS_EVENTS.append(text)


pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert")

# --- title window ----------------------------------------------------------
title = wait_until("the title window", lambda: window_with("push button", "Mulai"), 30)
title_names = [(c.getRoleName(), c.name) for c in children(title)]
log("title window %r: %s" % (title.name, title_names))
for role, name in [("push button", "Mulai"), ("push button", "Tentang"),
                   ("push button", "Keluar"), ("push button", "Cara Main"),
                   ("push button", "Putar musik"), ("push button", "Jeda musik"),
                   ("push button", "Hentikan musik"), ("push button", "Info")]:
    if (role, name) not in title_names:
        fail("title window has no %s %r" % (role, name))
press(find(title, "push button", "Mulai"))

# --- game screen -------------------------------------------------------------
game = wait_until("the game screen", lambda: window_with("push button", "Pilih Warna"), 15)
papan = wait_until("the board", lambda: find(game, "list", "Papan"), 5)
frame = find(game, "filler", "Status") or find(game, "panel", "Status")
if frame is None:
    fail("no Status frame: %s" % [(c.getRoleName(), c.name) for c in children(game)])
labels = [c for c in children(frame) if c.getRoleName() == "label"]
visible = [c for c in labels if c.getState().contains(pyatspi.STATE_VISIBLE)]
if len(labels) != 2 or len(visible) != 1:
    fail("the Status frame should hold two labels, one visible: %s" % labels)
status_label = visible[0]
if papan.childCount != 64:
    fail("the board has %d squares" % papan.childCount)
roles = {c.getRoleName() for c in children(papan)}
if roles != {"list item"}:
    fail("the board's squares are %s" % roles)

CELL = re.compile(r"^baris (\d), kolom (\d): (hitam|putih|kosong)$")
CODE = {"hitam": "B", "putih": "W", "kosong": "E"}


def cell(r, c):
    return papan.getChildAtIndex((r - 1) * 8 + c - 1)


def read_board():
    board = {}
    for r in range(1, 9):
        for c in range(1, 9):
            name = cell(r, c).name
            m = CELL.match(name)
            if not m or (int(m.group(1)), int(m.group(2))) != (r, c):
                fail("cell %d,%d is named %r" % (r, c, name))
            board[r, c] = CODE[m.group(3)]
    return board


def status():
    return status_label.queryText().getText(0, -1)


def centre(board_names=None):
    return [cell(r, c).name for r, c in ((4, 4), (4, 5), (5, 4), (5, 5))]


def text(board):
    return " ".join("".join(board[r, c] for c in range(1, 9)) for r in range(1, 9))


def legal(board, me):
    for r in range(1, 9):
        for c in range(1, 9):
            if play(dict(board), r, c, me):
                return r, c
    return None


def replay(expected, shown, other):
    """Explains shown from expected by legal moves of other, in the order
    they were made (when the player had to pass, the computer moved more than
    once, and another order flips other discs); returns them."""
    def search(board):
        if board == shown:
            return []
        for sq in [s for s in board if board[s] == "E" and shown[s] == other]:
            trial = dict(board)
            if play(trial, sq[0], sq[1], other):
                rest = search(trial)
                if rest is not None:
                    return [sq] + rest
        return None

    moves = search(dict(expected))
    if moves is None:
        fail("no computer moves explain board %s (from %s)" % (text(shown), text(expected)))
    for r, c in moves:
        play(expected, r, c, other)
    return moves


start_board = read_board()
centre_start = centre()
log("centre cells at the start: %s" % centre_start)
if [start_board[sq] for sq in ((4, 4), (4, 5), (5, 4), (5, 5))] != ["B", "W", "W", "B"]:
    fail("not the opening position: %s" % text(start_board))

# --- colour dialog ----------------------------------------------------------
press(find(game, "push button", "Pilih Warna"))
dialog = wait_until("the colour dialog", lambda: window_with("radio button", "Hitam"), 10)
log("colour dialog: %s" % [(c.getRoleName(), c.name) for c in children(dialog)])
press(find(dialog, "radio button", "Putih"))
press(find(dialog, "radio button", "Hitam"))
press(find(dialog, "push button", "OK"))
wait_until("the dialog to close", lambda: window_with("radio button", "Hitam") is None, 10)
wait_until("Giliran Player", lambda: status() == "Giliran Player", 10)

# Notices a screen reader speaks: a full square and a wrong one.
press(cell(4, 4))
wait_until("Petak penuh!", lambda: status() == "Petak penuh!", 5)
wait_until("Giliran Player", lambda: status() == "Giliran Player", 5)
press(cell(1, 1))
wait_until("Salah petak!", lambda: status() == "Salah petak!", 5)
wait_until("Giliran Player", lambda: status() == "Giliran Player", 5)


def result_box():
    a = app()
    if a is None:
        return None
    for w in children(a):
        try:
            if w.getRoleName() in ("alert", "dialog") and showing(w) and any(
                    "Permainan Berakhir" in (x.name or "") for x in walk(w)
                    if x.getRoleName() == "label"):
                return w
        except Exception:
            continue
    return None


# --- the game ------------------------------------------------------------------
expected = read_board()
deadline = time.monotonic() + 240
moves = 0
first_reply = None
descriptions = []
while True:
    if time.monotonic() > deadline:
        fail("the game took longer than 240 s")
    # The player's turn: "Giliran Player" announced after the last move.
    mark = len(STATUS_EVENTS)
    board = read_board()
    computer = replay(expected, board, "W")
    if computer:
        desc = papan.description
        r, c = computer[-1]
        if desc != "Musuh main di baris %d, kolom %d" % (r, c):
            fail("the board's description %r does not tell the move %d,%d" % (desc, r, c))
        descriptions.append(desc)
        if first_reply is None:
            first_reply = centre()
            log("centre cells after the first reply: %s" % first_reply)
    sq = legal(board, "B")
    if sq is None:
        fail("Giliran Player without a legal square: %s" % text(board))
    r, c = sq
    flips = play(expected, r, c, "B")
    log("player plays %d,%d (%d flipped)" % (r, c, flips))
    press(cell(r, c))
    wait_until("the move at %d,%d" % (r, c), lambda: cell(r, c).name.endswith(": hitam"), 5)
    moves += 1

    def next_turn():
        if result_box() is not None:
            return "end"
        events = STATUS_EVENTS[mark:]
        if events and events[-1] == "Giliran Player" and len(events) >= 2 and \
                status() == "Giliran Player":
            return "turn"
        return None

    what = wait_until("the computer's reply", next_turn, 30, step=0.1)
    if what == "end":
        break

box = result_box()
box_texts = [x.name for x in walk(box) if x.getRoleName() == "label" and x.name]
log("result box (%s): %s" % (box.getRoleName(), box_texts))
press(find(box, "push button", "OK"))
wait_until("the result box to close", lambda: result_box() is None, 10)
final = read_board()
replay(expected, final, "W")
b = sum(v == "B" for v in final.values())
w = sum(v == "W" for v in final.values())
counts = re.search(r"aku (\d+) petak, dan dia (\d+)", " ".join(box_texts))
if counts and (int(counts.group(1)), int(counts.group(2))) != (b, w):
    fail("the box counts %s, the board has %d black and %d white" % (counts.groups(), b, w))
verdict = wait_until("the verdict", lambda: status() if status() not in
                     ("Giliran Player", "Giliran Musuh") else None, 5)
log("final position %s: %d black, %d white; status %r" % (text(final), b, w, verdict))
log("status texts announced: %s" % STATUS_EVENTS)
log("board descriptions: %d, last %r" % (len(descriptions), descriptions[-1:]))
for want in ("Giliran Player", "Giliran Musuh", "Petak penuh!", "Salah petak!"):
    if want not in STATUS_EVENTS:
        fail("%r was never announced" % want)

# --- leaving by Keluar ------------------------------------------------------------
press(find(game, "push button", "Keluar"))
try:
    rc = program.wait(timeout=10)
except subprocess.TimeoutExpired:
    fail("the program did not end after Keluar")
if rc != 0:
    fail("exit status %d" % rc)
for name in ("program.out", "program.err"):
    if os.path.getsize(os.path.join(WORKDIR, name)) > 0:
        fail("the program printed something: " + open(os.path.join(WORKDIR, name)).read())
for p in PROCS:
    if p.poll() is None:
        p.terminate()
        p.wait()
log("accessibility game: %d moves, all checks passed" % moves)
