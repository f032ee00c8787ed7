# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole game by ear, with the real screen reader.

Runs inside a private D-Bus session (dbus-run-session) with DISPLAY set to a
private X server and PULSE_SERVER to a private sound server whose sink
discards the sound: starts the accessibility bus and registry,
speech-dispatcher with espeak-ng, Orca (a new user's settings, its debug log
line by line), then the program, and plays black by keyboard alone. Orca's
log of what it spoke is all the test knows of the game: it keeps the board
from the opening position, the player's moves and the computer's replies as
they are spoken, checks every flip count against the Reversi rules, and
checks that Orca spoke
  - both windows as windows with their titles, the music controls' effect;
  - the square under the cursor on entering the board, and at every arrow
    key that square alone;
  - after each move the player's flips, the computer's reply and flips, and
    whose turn it is, in that order; the notices as they appear (all but
    the box for a click beside the squares, which only a mouse can bring);
  - the score (S) and the previous board (I, held) without a focus change;
  - the result box and then the verdict;
and that the speech reached the sound server. The program must then end by
Keluar with status 0 and nothing printed.

Usage: orca_game.py PROGRAM WORKDIR
"""

import atexit
import os
import re
import signal
import subprocess
import sys
import time

from board import play

PROGRAM, WORKDIR = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"
PROCS = []
ORCA_LOG = os.path.join(WORKDIR, "orca.log")


def log(*args):
    print(time.strftime("[%H:%M:%S]"), *args, file=sys.stderr, flush=True)


def stop_all():
    for p in reversed(PROCS):
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()


atexit.register(stop_all)


def fail(msg):
    log("FAIL:", msg)
    try:
        log("last things Orca spoke: %s" % SPEECH.said()[-15:])
    except NameError:
        pass
    stop_all()
    sys.exit(1)


def start(cmd, name, env=None):
    out = open(os.path.join(WORKDIR, name + ".out"), "w")
    p = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT, env=env,
                         stdin=subprocess.DEVNULL)
    PROCS.append(p)
    return p


def wait_until(what, fn, timeout, step=0.05):
    deadline = time.monotonic() + timeout
    while True:
        v = fn()
        if v:
            return v
        if time.monotonic() > deadline:
            fail("timed out after %d s waiting for %s" % (timeout, what))
        time.sleep(step)


def dbus_ok(*args):
    return subprocess.call(["dbus-send", "--session", "--print-reply"] + list(args),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) == 0


def accessibility_on():
    out = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.freedesktop.DBus.Properties.Get", "string:org.a11y.Status", "string:IsEnabled"],
        capture_output=True, text=True).stdout
    return "boolean true" in out


# --- the session: accessibility bus and registry, speech, Orca ----------------
start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "bus")
wait_until("the accessibility bus",
           lambda: dbus_ok("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"), 30)
start(["/usr/libexec/at-spi2-registryd"], "registry")

# speech-dispatcher of this session only: espeak-ng, played through the sound
# server that PULSE_SERVER names.
speechd = os.path.join(WORKDIR, "speechd")
os.makedirs(os.path.join(speechd, "modules"))
with open(os.path.join(speechd, "speechd.conf"), "w") as f:
    f.write('AudioOutputMethod "pulse"\nDefaultModule espeak-ng\n'
            'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n')
open(os.path.join(speechd, "modules", "espeak-ng.conf"), "w").close()
socket = os.path.join(speechd, "socket")
start(["speech-dispatcher", "--run-single", "--config-dir", speechd, "--communication-method",
       "unix_socket", "--socket-path", socket, "--timeout", "0"], "speechd")
wait_until("speech-dispatcher", lambda: os.path.exists(socket), 30)

# Orca as a new user would start it: no settings yet.
env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket)
start([PYTHON, os.path.join(HERE, "orca_start.py"), ORCA_LOG, os.path.join(WORKDIR, "orca")],
      "orca", env)


def orca_ready():
    try:
        with open(ORCA_LOG) as f:
            return "ORCA: Starting ATSPI registry" in f.read()
    except OSError:
        return False


wait_until("Orca to start", orca_ready, 90, step=0.2)
# Orca switches the desktop's accessibility on; toolkits started from now on
# read that from the accessibility bus, as the program does.
wait_until("the accessibility bus to report accessibility on", accessibility_on, 30, step=0.2)


# --- what Orca spoke ----------------------------------------------------------------
class Speech:
    """Orca's log as the keys it saw pressed and what it spoke, in order."""

    # An utterance: its text in quotes, then the voice; a text of several
    # lines goes on in lines indented under the time stamp.
    SAY = re.compile(r"SPEECH OUTPUT: '(.*)$")
    END = re.compile(r"^(.*?)'(?: voice=\S+)?\s*(?:\{.*\})?\s*$")
    KEY = re.compile(r"^vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: '(.*?)' \(\d+\)")

    def __init__(self, path):
        self.f = open(path)
        self.rest = ""
        self.open = None  # the lines so far of an utterance not yet closed
        self.items = []   # ("key", name) or ("say", text) or ("echo", text)
        self.pos = 0      # what the checks have read up to

    def update(self):
        self.rest += self.f.read()
        lines = self.rest.split("\n")
        self.rest = lines.pop()
        for line in lines:
            if self.open is not None:
                self.said_line(line.strip())
                continue
            m = self.KEY.match(line)
            if m:
                self.items.append(("key", m.group(1)))
                continue
            m = self.SAY.search(line)
            if m:
                self.open = []
                self.said_line(m.group(1))

    def said_line(self, line):
        m = self.END.match(line)
        if not m:
            self.open.append(line)
            return
        text = " ".join(self.open + [m.group(1)]) if self.open else m.group(1)
        self.open = None
        # A key's echo ends in a space (no locking state after it).
        if text.endswith(" "):
            self.items.append(("echo", text.strip()))
            return
        text = " ".join(text.split())
        if text.endswith(".") and not text.endswith(".."):
            text = text[:-1]
        self.items.append(("say", text))

    def said(self):
        self.update()
        return [t for kind, t in self.items if kind == "say"]

    def here(self):
        """Where the log stands now."""
        self.update()
        return len(self.items)

    def mark(self):
        """Leaves what was spoken so far unchecked."""
        self.pos = self.here()
        return self.pos

    def expect(self, want, what=None, skip=(), timeout=30):
        """Waits for the next utterance (key echoes aside) and checks it:
        want is a text or a test. Utterances matching skip (texts or tests)
        may come first. Returns the text."""
        what = what or repr(want)
        test = want if callable(want) else (lambda t: t == want)
        skips = [s if callable(s) else (lambda t, s=s: t == s) for s in skip]
        deadline = time.monotonic() + timeout
        while True:
            self.update()
            while self.pos < len(self.items):
                kind, text = self.items[self.pos]
                self.pos += 1
                if kind != "say":
                    continue
                if test(text):
                    return text
                if not any(s(text) for s in skips):
                    fail("expected %s, Orca spoke %r" % (what, text))
            if time.monotonic() > deadline:
                fail("Orca did not speak %s within %d s" % (what, timeout))
            time.sleep(0.05)

    def nothing_more(self, what):
        """No utterance (echoes aside) since the last check."""
        self.update()
        extra = [t for kind, t in self.items[self.pos:] if kind == "say"]
        if extra:
            fail("after %s Orca also spoke %s" % (what, extra))


SPEECH = Speech(ORCA_LOG)

# --- the program and its windows ----------------------------------------------------
program = start([PROGRAM], "program")


def visible(name):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                       capture_output=True, text=True)
    return set(r.stdout.split())


def new_window(name, known, timeout=30):
    return wait_until("a new window %r" % name,
                      lambda: next(iter(visible(name) - known), None), timeout)


def focus(w):
    """Gives a window the keyboard focus, as a window manager would when it
    maps: Xvfb runs none."""
    if subprocess.call(["xdotool", "windowfocus", "--sync", w], stderr=subprocess.DEVNULL):
        subprocess.call(["xdotool", "windowfocus", w])


def key(*keys):
    subprocess.check_call(["xdotool", "key", "--delay", "40"] + list(keys))


def sound_peak(seconds):
    """The highest sample the sound server's sink played in that time."""
    r = subprocess.run(["timeout", str(seconds), "parec", "-d", "diam.monitor", "--raw",
                        "--format=s16le", "--rate=44100", "--channels=1"],
                       capture_output=True)
    data = r.stdout
    peak = 0
    for i in range(0, len(data) - 1, 2):
        v = abs(int.from_bytes(data[i:i + 2], "little", signed=True))
        if v > peak:
            peak = v
    return peak


# --- the board as the player knows it from what was spoken -----------------------------
NAMES = {"B": "hitam", "W": "putih", "E": "kosong"}
CELL = re.compile(r"^baris (\d), kolom (\d): (hitam|putih|kosong)$")
MOVE = re.compile(r"^(Kamu|Musuh) main di baris (\d), kolom (\d), (\d+) keping dibalik$")
ARROWS = {"Up": (-1, 0), "Down": (1, 0), "Left": (0, -1), "Right": (0, 1)}


def opening():
    b = {(r, c): "E" for r in range(1, 9) for c in range(1, 9)}
    b[4, 4] = b[5, 5] = "B"
    b[4, 5] = b[5, 4] = "W"
    return b


def legal(board, me):
    return [sq for sq in sorted(board) if play(dict(board), sq[0], sq[1], me)]


def name(board, r, c):
    return "baris %d, kolom %d: %s" % (r, c, NAMES[board[r, c]])


def count(board, me):
    return sum(v == me for v in board.values())


board = opening()
before_last = None  # the board before the last move
cursor = [4, 4]
arrow_names = []    # the square each arrow key must speak, in order
TRANSCRIPT = []


def arrow(k):
    dr, dc = ARROWS[k]
    cursor[0] = min(8, max(1, cursor[0] + dr))
    cursor[1] = min(8, max(1, cursor[1] + dc))
    want = name(board, *cursor)
    arrow_names.append(want)
    key(k)
    SPEECH.expect(want, "the square under the cursor")


def go_to(r, c):
    while cursor[0] != r:
        arrow("Up" if cursor[0] > r else "Down")
    while cursor[1] != c:
        arrow("Left" if cursor[1] > c else "Right")


# --- title window ---------------------------------------------------------------------------
title = new_window("Kavrisu Classic", set())
focus(title)
SPEECH.expect("Kavrisu Classic frame", "the title window as a window with its title",
              skip=["Screen reader on"])
SPEECH.expect("Mulai push button")
SPEECH.mark()
key("Tab", "Tab", "Tab", "Tab", "Tab")
SPEECH.expect("Jeda musik push button", skip=[lambda t: t.endswith("push button")])
key("space")
SPEECH.expect("Musik dijeda", "the pause confirmed")
key("Tab")
SPEECH.expect("Hentikan musik push button")
key("space")
SPEECH.expect("Musik dihentikan", "the stop confirmed")
key("Tab", "Tab")
SPEECH.expect("Mulai push button", skip=["Info push button"])
key("Return")

# --- game screen and colour dialog -------------------------------------------------------------
main = new_window("Kavrisu Classic", {title})
focus(main)
SPEECH.expect("Kavrisu Classic frame", "the game screen as a window with its title")
SPEECH.expect("Pilih Warna push button")
key("Return")
dialog = new_window("Kavrisu Classic", {title, main})
focus(dialog)
SPEECH.expect(lambda t: "Mau pilih warna apa" in t, "the colour question")
SPEECH.expect("Hitam", "the first colour")
key("Return")
wait_until("the colour dialog to close", lambda: dialog not in visible("Kavrisu Classic"), 10)
SPEECH.mark()  # the rest of what the dialog's focus had to say
focus(main)
SPEECH.expect("Giliran Player", "the first turn once the game screen is back",
              skip=["Kavrisu Classic frame", "Udahan push button"])
SPEECH.nothing_more("the first turn")

# Onto the board: its name, then the square under the cursor.
key("shift+Tab")
SPEECH.expect("Papan", "the board's name")
SPEECH.expect(name(board, 4, 4), "the square under the cursor on entering the board",
              skip=[lambda t: "64" in t])
log("entering the board: %s" % SPEECH.said()[-3:])

# Notices: a full square, then an empty square that turns nothing.
m = SPEECH.here()
key("Return")
SPEECH.expect("Petak penuh!", "the full-square notice")
SPEECH.expect("Giliran Player", "the turn after the notice")
TRANSCRIPT.append(("Return on 4,4", m, SPEECH.here()))
arrow("Up")
m = SPEECH.here()
key("Return")
SPEECH.expect("Salah petak!", "the wrong-square notice")
SPEECH.expect("Giliran Player", "the turn after the notice")
TRANSCRIPT.append(("Return on 3,4", m, SPEECH.here()))


def computer_reply(what):
    """Reads the computer's move from what Orca spoke and checks it."""
    global before_last
    text = SPEECH.expect(lambda t: MOVE.match(t) is not None, what)
    who, r, c, n = MOVE.match(text).groups()
    r, c, n = int(r), int(c), int(n)
    if who != "Musuh":
        fail("the computer's move was spoken as %r" % text)
    if (r, c) not in legal(board, "W"):
        fail("the computer played %d,%d, no legal square" % (r, c))
    before_last = dict(board)
    if play(board, r, c, "W") != n:
        fail("%r: the rules turn %d discs" % (text, play(dict(before_last), r, c, "W")))


def discs():
    return count(board, "B") + count(board, "W")


# --- the game ------------------------------------------------------------------------------------
def seen_key(name, since):
    SPEECH.update()
    return ("key", name) in SPEECH.items[since:]


deadline = time.monotonic() + 300
moves = 0
passes = []
# Whether the player could not move at the driver's last look: then a
# computer without a move ends the game at once.
player_stuck = False
end = False
while not end:
    if time.monotonic() > deadline:
        fail("the game took longer than 300 s")
    choices = legal(board, "B")
    if not choices:
        fail("the player's turn was spoken without a legal square")
    r, c = min(choices, key=lambda sq: (abs(sq[0] - cursor[0]) + abs(sq[1] - cursor[1]), sq))
    start_move = SPEECH.here()
    go_to(r, c)
    before_last = dict(board)
    flips = play(board, r, c, "B")
    key("Return")
    SPEECH.expect("Kamu main di baris %d, kolom %d, %d keping dibalik" % (r, c, flips),
                  "the player's move and its flips")
    moves += 1
    # The 60th move ends the game; otherwise the computer answers until
    # the player's turn comes or neither side can move.
    end = discs() - 4 == 60
    if not end:
        SPEECH.expect("Giliran Musuh", "the computer's turn")
    while not end:
        if legal(board, "W"):
            computer_reply("the computer's move and its flips")
            end = discs() - 4 == 60
            if end:
                break
            player_stuck = not legal(board, "B")
            if not player_stuck:
                SPEECH.expect("Giliran Player", "the player's turn after the reply")
                break
            SPEECH.expect("Dilewat aja", "the player's pass")
            SPEECH.expect("Giliran Musuh", "the computer's turn after the player's pass")
            passes.append("Dilewat aja")
            continue
        if player_stuck:
            end = True
            break
        SPEECH.expect("Lewat!", "the computer's pass")
        passes.append("Lewat!")
        player_stuck = not legal(board, "B")
        if player_stuck:
            end = True
            break
        SPEECH.expect("Giliran Player", "the player's turn after the computer's pass")
        break
    if moves <= 3:
        TRANSCRIPT.append(("move %d" % moves, start_move, SPEECH.here()))
    if end:
        break
    SPEECH.nothing_more("the player's turn")
    if moves == 1:
        # The score and whose turn it is, from the board as spoken.
        m = SPEECH.here()
        key("s")
        SPEECH.expect("Kamu hitam %d keping, musuh putih %d keping. Giliran Player"
                      % (count(board, "B"), count(board, "W")), "the score")
        TRANSCRIPT.append(("S", m, SPEECH.here()))
        # ... and it reaches the sound server as speech.
        peak = 0
        for _ in range(10):
            peak = sound_peak(1)
            if peak > 300:
                break
        if peak <= 300:
            fail("no speech reached the sound server (peak %d)" % peak)
        log("speech in the sound server's sink: peak %d" % peak)
        # The board before the computer's reply, told when I is let go; the
        # focus stays on the board.
        changed = [sq for sq in sorted(board) if board[sq] != before_last[sq]]
        want = "Papan sebelumnya: " + "; ".join(name(before_last, *sq) for sq in changed)
        m = SPEECH.here()
        subprocess.check_call(["xdotool", "keydown", "i"])
        wait_until("Orca to see I pressed", lambda: seen_key("i", m), 10)
        time.sleep(1)  # held long enough for the key to repeat
        subprocess.check_call(["xdotool", "keyup", "i"])
        SPEECH.expect(want, "the previous board when I is let go", skip=[want])
        TRANSCRIPT.append(("I held", m, SPEECH.here()))
        # Nothing else, the focus above all, was spoken meanwhile (and the
        # next arrow key still speaks a square of the board).
        SPEECH.pos = m
        while SPEECH.pos < len(SPEECH.items):
            kind, text = SPEECH.items[SPEECH.pos]
            SPEECH.pos += 1
            if kind == "say" and text != want:
                fail("holding I made Orca speak %r" % text)

# --- the end --------------------------------------------------------------------------------------
box = new_window("KavrisuProject", set(), 30)
black, white = count(board, "B"), count(board, "W")
# The program counts each side's discs (empty squares for nobody).
aku, dia = black, white
verdict = ("Tidak ada pilihan lain" if aku == dia else
           "Player Menang !" if dia < aku else "Musuh Menang!")
m_end = SPEECH.here()
focus(box)
SPEECH.expect(lambda t: "Permainan Berakhir" in t, "the result box", skip=[lambda t: True])


def box_read():
    return " ".join(t for kind, t in SPEECH.items[m_end:] if kind == "say")


wait_until("the verdict in the result box", lambda: SPEECH.update() or verdict in box_read(), 20)
count_line = ("DRAW, keduanya memiliki jumlah petak yang sama" if aku == dia else
              "Jumlah petak aku %d petak, dan dia %d" % (aku, dia))
if count_line not in box_read():
    fail("the result box was read as %r; the board has %d and %d" % (box_read(), aku, dia))
SPEECH.expect("OK push button", "the result box's button", skip=[lambda t: True])
key("Return")
wait_until("the result box to close", lambda: box not in visible("KavrisuProject"), 10)
focus(main)
SPEECH.expect(verdict, "the verdict after the result box",
              skip=["Kavrisu Classic frame", lambda t: CELL.match(t) is not None])
TRANSCRIPT.append(("the last move and the end", start_move, SPEECH.here()))
log("game over after %d moves of the player: %d black, %d white; %s; passes: %s"
    % (moves, black, white, verdict, ", ".join(passes) or "none"))

# --- every arrow key spoke its square alone ---------------------------------------------------------
SPEECH.update()
seen = []
for i, (kind, text) in enumerate(SPEECH.items):
    if kind == "key" and text in ARROWS:
        cells = []
        for kind2, text2 in SPEECH.items[i + 1:]:
            if kind2 == "key":
                break
            if kind2 == "say" and CELL.match(text2):
                cells.append(text2)
        seen.append(cells)
if len(seen) != len(arrow_names):
    fail("Orca saw %d arrow keys, the test pressed %d" % (len(seen), len(arrow_names)))
for want, cells in zip(arrow_names, seen):
    if cells != [want]:
        fail("an arrow key made Orca speak %s instead of %r alone" % (cells, want))
log("%d arrow keys, each spoke its square alone" % len(arrow_names))

# --- what was spoken, key by key: the notices, the first moves, S, I, the end -------------------------
for label, m, until in sorted(TRANSCRIPT, key=lambda t: t[1]):
    log("--- %s" % label)
    for kind, text in SPEECH.items[m:until]:
        log("    %-8s %s" % ("key" if kind == "key" else "", text if kind == "key" else repr(text)))

# --- leaving by Keluar --------------------------------------------------------------------------------
key("Tab")
SPEECH.expect("Pilih Warna push button",
              skip=["Papan", lambda t: "64" in t, lambda t: CELL.match(t) is not None])
key("Tab")
SPEECH.expect("Keluar push button")
key("Return")
try:
    rc = program.wait(timeout=20)
except subprocess.TimeoutExpired:
    fail("the program did not end after Keluar")
if rc != 0:
    fail("exit status %d" % rc)
if os.path.getsize(os.path.join(WORKDIR, "program.out")) > 0:
    fail("the program printed something: " + open(os.path.join(WORKDIR, "program.out")).read())
stop_all()
log("game by ear: %d moves, all checks passed" % moves)
