// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The inside of the music: what the window thread and the music thread
// share, with the rules of the commands (PlayM, PauseM, StopM and the end of
// the track), and the interface of a sound output, the part that plays the
// decoded track through a sound server or a device. The music thread drives
// an output by these rules (Pemutar, front/musik.cpp); each output is a file
// of its own (front/musik_pulse.cpp, front/musik_alsa.cpp).
#pragma once

#include "front/musik.h"

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace kavrisu {

class Lagu;

// An output holds a second of sound and is refilled a quarter of a second
// at a time.
inline constexpr std::uint64_t BufferUs = 1000000;
inline constexpr std::uint64_t IsiUs = 250000;

// An eventfd: one thread rings it, another sleeps on it in poll().
class Lonceng {
public:
    Lonceng();
    Lonceng(const Lonceng&) = delete;
    Lonceng& operator=(const Lonceng&) = delete;
    ~Lonceng();

    // The descriptor to poll for input, -1 where none could be made.
    int Fd() const { return fd_; }
    void Bunyikan() const;
    // Takes the ringing off, so that the next poll() sleeps again.
    void Kosongkan() const;

private:
    const int fd_;
};

struct MusikBersama {
    using Keadaan = Musik::Keadaan;

    // The window thread's commands. PlayM plays (also when playing: an
    // output that was lost is tried again), PauseM holds a playing track
    // where it is, StopM holds it and takes it back to the beginning.
    void Putar();
    void Jeda();
    void Henti();

    // What the music thread is to do after a command: go back to the
    // beginning first (StopM, taken once), then be in `keadaan`.
    struct Perintah {
        bool keAwal = false;
        Keadaan keadaan = Keadaan::Main;
    };
    Perintah Ambil();
    // The output is still to be fed: playing, and no StopM and no end of
    // the program waiting.
    bool MasihMain() const;
    // The whole track has been played out: the player stops, as after
    // StopM, unless a command came first.
    void LaguTamat();
    // Sleeps until a command or the end of the program rings `bangun`, or
    // for `ms` milliseconds (-1: no limit).
    void Tunggu(int ms) const;

    // What the window thread asks for; the music thread also stops the
    // player at the end of the track.
    std::atomic<Keadaan> keadaan{Keadaan::Main};
    std::atomic<bool> keAwal{false};  // StopM: back to the beginning
    std::atomic<bool> selesai{false}; // the program ends
    const Lonceng bangun;             // rung for every command and at the end
    // Rung once by the music thread when the start has finished; the window
    // thread's event loop watches it, so no Qt event is posted from the
    // music thread.
    const Lonceng kabar;

    // What the music thread reports.
    std::atomic<bool> siap{false};
    std::atomic<bool> adaPemutar{false};
    std::atomic<qint64> posisiMs{0};

    std::mutex kunci;
    QByteArray berkas;          // under kunci
    bool berakhir = false;      // under kunci: the thread has let go of everything
    std::condition_variable cv; // signals berakhir
};

// How the music thread's time with an output ended.
enum class Akhir {
    Selesai, // the program ends
    TakAda,  // it could not be opened
    Diam,    // a sound server took the connection and did not answer
    Hilang,  // it was open and went away
};

// What one round of an output brought.
struct Langkah {
    bool maju = false;   // sound was handed on
    bool gagal = false;  // a failed try: tried again after a pause
    bool hilang = false; // the output went away
};

// A sound output. The music thread opens it once, then, until the program
// ends or the output is lost, carries out each command (KeAwal for StopM,
// then Atur) and runs a round (Jalan).
class Saluran {
public:
    virtual ~Saluran() = default;

    // Opens the output, held from the start where the last command was not
    // PlayM. Returns how it ended where it could not be opened, nothing
    // once it is open.
    virtual std::optional<Akhir> Buka() = 0;
    // Held, what the output holds dropped, the track at its beginning.
    virtual void KeAwal() = 0;
    // Playing, or held: after PauseM the sound the output was given but had
    // not played is heard on resume.
    virtual void Atur(Musik::Keadaan keadaan) = 0;
    // Sleeps in poll() until a command or the end of the program, or (while
    // playing) until the output wants sound, and feeds it. Once the whole
    // track is played out it calls MusikBersama::LaguTamat.
    virtual Langkah Jalan() = 0;
};

// Through the desktop's sound server (PulseAudio).
std::unique_ptr<Saluran> BuatSaluranPulse(MusikBersama& b, Lagu& lagu);
// Straight to the system's default sound device (ALSA).
std::unique_ptr<Saluran> BuatSaluranAlsa(MusikBersama& b, Lagu& lagu);

} // namespace kavrisu
