// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The background music: the embedded track is written next to the program at
// every start and played once; PlayM, PauseM and StopM drive the player.
//
// The track is decoded by libmpg123 and played through the desktop's sound
// server (PulseAudio, or PipeWire's PulseAudio service), or, where none
// runs, straight to the default sound device (ALSA). Writing the file and
// preparing the player happen on a thread of their own once the event loop
// runs, so that nothing of it delays the title window or its fade.
#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>

class QThread;

namespace kavrisu {

// The embedded track and the name of the file it is written to.
inline constexpr char SumberMusik[] = ":/music/kavrisu.mp3";
inline constexpr char NamaBerkasMusik[] = "Kavrisu.mp3";

// The folders the music file may go to, in order of preference: the
// program's folder, then the user's cache folder.
QStringList FolderMusik();

// Writes the bytes of `sumber` as NamaBerkasMusik into the first folder of
// `folderCalon` that takes it, replacing an earlier copy (a read-only one is
// made writable first). Returns the file's path, or an empty string when the
// source cannot be read or no folder can be written.
QString TulisBerkasMusik(const QString& sumber, const QStringList& folderCalon);

// Whether a sound server takes a connection and answers within `batasMs`.
// No server, a server that refuses, or one that accepts and then stays
// silent all count as no sound server. `diam`, where given, tells the last
// apart: it is set when a server took the connection but did not answer.
bool ServerSuaraMenjawab(int batasMs, bool* diam = nullptr);

class PemutarMp3;

// The music of the title window.
class Musik : public QObject {
    Q_OBJECT
public:
    enum class Keadaan { Berhenti, Main, Jeda };

    explicit Musik(QObject* parent = nullptr);
    ~Musik() override;

    // Music start: writes the file and plays it once, on the music thread,
    // after the event loop has taken over (the title window is up by then).
    // Where the file cannot be written or there is no sound output, the
    // program goes on without music. `siap` is emitted when this is done.
    void Mulai();
    // The track Mulai writes and plays (the embedded one unless set before).
    void AturSumber(const QString& sumber) { sumber_ = sumber; }

    // Play (start, or resume after a pause), pause (hold the position), stop
    // (back to the beginning). Without a player they do nothing.
    void Putar();
    void Jeda();
    void Henti();

    // Whether the start has finished (file written or given up, player
    // prepared or not).
    bool Siap() const { return siap_.load(); }
    // The file written by the start (empty before or when nothing was written).
    QString Berkas() const;
    // Whether there is a player (false before the start or without sound).
    bool AdaPemutar() const { return adaPemutar_.load(); }
    Keadaan KeadaanPemutar() const { return keadaan_.load(); }
    // Position in the track, in milliseconds of sound handed to the output.
    qint64 Posisi() const { return posisiMs_.load(); }

signals:
    void siap();

private:
    void Siapkan(); // on the music thread

    QThread* benang_ = nullptr;
    std::atomic<PemutarMp3*> pemutar_{nullptr}; // lives on benang_
    mutable QMutex kunci_;
    QString sumber_ = QLatin1String(SumberMusik);
    QString berkas_;
    std::atomic<bool> siap_{false};
    std::atomic<bool> adaPemutar_{false};
    std::atomic<Keadaan> keadaan_{Keadaan::Berhenti};
    std::atomic<qint64> posisiMs_{0};

    friend class PemutarMp3;
};

} // namespace kavrisu
