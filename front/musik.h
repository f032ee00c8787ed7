// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The background music: the embedded track is written next to the program at
// every start and played once; PlayM, PauseM and StopM drive the player.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QAudioOutput;
class QMediaPlayer;

namespace kavrisu {

// The embedded track and the name of the file it is written to.
inline constexpr char SumberMusik[] = ":/music/kavrisu.mp3";
inline constexpr char NamaBerkasMusik[] = "Kavrisu.mp3";

// Keeps the multimedia stack quiet: its logging categories are switched off
// and the few messages it writes in the default category (the PulseAudio
// client's, when no sound server runs) are dropped. Everything else still
// reaches the previous message handler. Call once, before the application
// object exists.
void DiamkanPesanMultimedia();

// The folders the music file may go to, in order of preference: the
// program's folder, then the user's cache folder.
QStringList FolderMusik();

// Writes the bytes of `sumber` as NamaBerkasMusik into the first folder of
// `folderCalon` that takes it, replacing an earlier copy (a read-only one is
// made writable first). Returns the file's path, or an empty string when the
// source cannot be read or no folder can be written.
QString TulisBerkasMusik(const QString& sumber, const QStringList& folderCalon);

// Whether music can be played without risk: Qt's GStreamer media backend is
// installed and GStreamer has every element that backend builds its pipeline
// from (without them the backend crashes), plus an MP3 parser and decoder.
// Checked once; the answer is kept.
bool PemutarTersedia();

// The media player of the title window.
class Musik : public QObject {
    Q_OBJECT
public:
    explicit Musik(QObject* parent = nullptr);

    // Music start: writes the file and plays it once. Where the file cannot
    // be written or no player can work, the program goes on without music.
    void Mulai();

    // Play (or resume), pause (hold the position), stop (back to the
    // beginning). Without a player they do nothing.
    void Putar();
    void Jeda();
    void Henti();

    // The file written by Mulai (empty before or when nothing was written).
    QString Berkas() const { return berkas_; }
    // The player, or nullptr when there is no music.
    QMediaPlayer* Pemutar() const { return pemutar_; }

private:
    QString berkas_;
    QMediaPlayer* pemutar_ = nullptr;
    QAudioOutput* keluaran_ = nullptr;
};

} // namespace kavrisu
