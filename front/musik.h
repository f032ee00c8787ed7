// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The background music: the embedded track is written next to the program at
// every start and played once; PlayM, PauseM and StopM drive the player.
//
// The track is decoded by libmpg123 and played through the desktop's sound
// server (PulseAudio, or PipeWire's PulseAudio service), or, where none
// runs, straight to the default sound device (ALSA). Writing the file,
// opening the output and feeding it happen on a thread of their own, started
// once the event loop runs, so that nothing of it delays the title window or
// its fade, and nothing of it holds up the program's end.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>
#include <QString>
#include <memory>
#include <thread>

namespace kavrisu {

// The embedded track and the name of the file it is written to.
inline constexpr char SumberMusik[] = ":/music/kavrisu.mp3";
inline constexpr char NamaBerkasMusik[] = "Kavrisu.mp3";

// The folders the music file may go to, in order of preference, as the
// system's bytes: the program's folder, then the user's cache folder
// ($XDG_CACHE_HOME/KavrisuProject where that variable holds an absolute
// path, else ~/.cache/KavrisuProject where HOME names an existing folder).
QByteArrayList FolderMusik();

// Writes the bytes of `sumber` as NamaBerkasMusik into the first folder of
// `folderCalon` that takes it (made where missing), replacing an earlier
// regular file of that name (also a read-only one). Anything else of that
// name (a symbolic link, dangling or not, a folder, a pipe) is not ours: it
// and what it points to are left untouched and the next folder is tried.
// Temporary files of that name that a killed run left in any of the folders
// are removed first (only regular files of this user that no running copy
// holds). Returns the file's path, or an empty array when the source cannot
// be read or no folder can be written.
QByteArray TulisBerkasMusik(const QString& sumber, const QByteArrayList& folderCalon);

// What the window thread and the music thread share (front/musik_saluran.h).
struct MusikBersama;

// The music of the title window.
class Musik : public QObject {
    Q_OBJECT
public:
    enum class Keadaan { Berhenti, Main, Jeda };

    explicit Musik(QObject* parent = nullptr);
    ~Musik() override;

    // Music start: writes the file and plays it once, on the music thread,
    // after the event loop has taken over (the title window is up by then).
    // Where the file cannot be written, there is no sound output or the
    // thread cannot be started (the limit of processes reached), the
    // program goes on without music. `siap` is emitted when this is done.
    void Mulai();
    // The track Mulai writes and plays (the embedded one unless set before).
    void AturSumber(const QString& sumber) { sumber_ = sumber; }

    // Play (start, or resume after a pause), pause (hold the position), stop
    // (back to the beginning). Given before the output is open, the last one
    // is what happens once it is. Where the output was lost (a sound server
    // gone, a device unplugged), PlayM opens one again.
    void Putar();
    void Jeda();
    void Henti();

    // Whether the start has finished (file written or given up, sound
    // output opened or not).
    bool Siap() const;
    // The file written by the start (empty before or when nothing was written).
    QByteArray Berkas() const;
    // Whether a sound output is open (false before the start, without sound,
    // or after the output was lost until PlayM opens one again).
    bool AdaPemutar() const;
    Keadaan KeadaanPemutar() const;
    // Position in the track, in milliseconds of sound handed to the output.
    qint64 Posisi() const;

signals:
    void siap();

private:
    // Shared with the music thread, which may outlive this object: at the
    // program's end the thread is told to finish but never waited for
    // longer than an instant (it may sit in a write to a stalled device).
    std::shared_ptr<MusikBersama> bersama_;
    std::thread benang_;
    QString sumber_ = QLatin1String(SumberMusik);
};

} // namespace kavrisu
