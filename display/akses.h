// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program for screen readers, through Qt's accessibility (AT-SPI on
// Linux): the windows read as windows with their titles, the board as a list
// of its 64 squares with the cursor's square focused, the turn labels as
// text, and what happens in the game as announcements.
//
// An announcement is a notification inside a status bar of its window, made
// to show. Orca speaks such an object whenever it shows, whatever has the
// focus, without its role name, and queues it behind what it is saying;
// the focus is the only other thing it speaks of its own accord (text and
// name changes of labels and cells it leaves unspoken). Each window keeps a
// few of them in turn, so that quick announcements are all read with their
// own text.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "rules/papan.h"

class QLabel;
class QWidget;

namespace kavrisu {

class PapanAktif;

// --- Windows and announcements ---------------------------------------------

// Makes a top-level window read as a window with its title and gives it its
// announcements. Call it first in the window's constructor, before anything
// asks for the window's accessible interface.
void PasangAksesJendela(QWidget* jendela);

// Has the screen reader say teks as a notice of w's window. While that
// window is not the active one (a box or a dialog over it), the last few
// announcements wait and are made once it is active again, after the screen
// reader has read the window's title.
void Umumkan(QWidget* w, const QString& teks);
// The last few announcements made in a window (waiting ones not yet),
// oldest first: what its status bar holds.
QStringList PengumumanTerakhir(QWidget* jendela);

// A turn label of the game screen: its text reads as a text object whose
// changes are sent as text updates; the covered label reads as invisible.
void PasangAksesPesan(QLabel* label, bool tertutup);
// Sets a turn label's text and tells assistive technology what changed.
void GantiTeksPesan(QLabel* label, const QString& teks);

// --- The board ---------------------------------------------------------------

// Installs the board's accessible interface (once); the board calls it.
void PasangAksesPapan();
// The focus goes to the square under the board's cursor (when the board has
// the focus).
void KabarkanFokusPetak(PapanAktif& papan);
// A square's content changed: its name changes.
void KabarkanIsiPetak(PapanAktif& papan, int baris, int kolom);
// The board's description changed.
void KabarkanKeterangan(PapanAktif& papan);

// --- What is said ------------------------------------------------------------

// The cell codes of the playing squares (rows and columns 1..8; the frame
// is empty).
using IsiPapan = std::array<std::array<i16, UkuranGrid>, UkuranGrid>;
IsiPapan IsiDari(const Papan& papan);
IsiPapan IsiKosong();

// "baris 4, kolom 5: hitam" ("putih", "kosong").
QString NamaPetak(int baris, int kolom, i16 isi);

// One move: the new disc, its colour and how many discs it turned.
struct Langkah {
    i16 baris = 0;
    i16 kolom = 0;
    i16 warna = 0;
    int dibalik = 0;
};
// The move that turns sebelum into sesudah: exactly one empty square got a
// disc and every other change is a disc turned to its colour. Nothing for
// any other difference (none, a new game, several moves).
std::optional<Langkah> CariLangkah(const IsiPapan& sebelum, const IsiPapan& sesudah);

// "Kamu main di baris 3, kolom 5, 1 keping dibalik" for the player's move,
// "Musuh main di ..." for the computer's.
QString TeksLangkah(const Langkah& langkah, i16 warnaPlayer);

// The board before the last move against the current one: the squares the
// last move changed with what they held before ("Papan sebelumnya: baris 3,
// kolom 5: kosong; baris 4, kolom 5: putih"), its disc counts where more
// than one move lies between them, or "Papan sebelumnya kosong" before the
// first move.
QString TeksIntip(const std::optional<IsiPapan>& sebelum, const IsiPapan& sekarang);

// The disc counts, the player's colour once a game was started, and the
// turn label's message: "Kamu hitam 20 keping, musuh putih 14 keping.
// Giliran Player"; before a game "Hitam 2 keping, putih 2 keping".
QString TeksSkor(const IsiPapan& isi, std::optional<i16> warnaPlayer, const QString& pesan);

} // namespace kavrisu
