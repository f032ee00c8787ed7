// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output straight to the system's default sound device (ALSA),
// where no sound server runs: the thread sleeps in poll() until the device
// has room for a quarter of a second, or until a command or the end of the
// program wakes it.
#include "front/musik_lagu.h"
#include "front/musik_saluran.h"
#include "front/pustaka_suara.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <poll.h>
#include <vector>

namespace kavrisu {

namespace {

using Keadaan = Musik::Keadaan;

// libasound's functions; SaluranAlsa::Buka checks that they could be loaded.
const FungsiAlsa& Snd() {
    return *Alsa();
}

// Whether a write of this thread went into a pipe without a reader since
// the last call (the signal, blocked here, is taken off).
bool PipaPutus() {
    sigset_t tertunda;
    if (sigpending(&tertunda) != 0 || sigismember(&tertunda, SIGPIPE) != 1) return false;
    sigset_t pipa;
    sigemptyset(&pipa);
    sigaddset(&pipa, SIGPIPE);
    const timespec nol{};
    sigtimedwait(&pipa, nullptr, &nol);
    return true;
}

// ALSA never prints: its messages would be terminal noise.
void AlsaDiam(const char*, int, const char*, int, const char*, ...) {}

class SaluranAlsa final : public Saluran {
public:
    SaluranAlsa(MusikBersama& b, Lagu& lagu) : b_(b), lagu_(lagu) {}
    SaluranAlsa(const SaluranAlsa&) = delete;
    SaluranAlsa& operator=(const SaluranAlsa&) = delete;

    ~SaluranAlsa() override {
        if (pcm_ == nullptr) return;
        // Closing drops what the device holds, which may wait on the device
        // and, in ALSA's file plug-in, stops the program with a failed check
        // when what it holds cannot be written out whole (a pipe whose
        // reader went away). At the program's end, and after such a failed
        // write, the device is left open (the process's end closes it), kept
        // where it can still be found.
        if (tertahan_ || b_.selesai.load()) {
            // Never destroyed: the program may already be ending.
            static std::mutex kunci;
            static auto* ditinggal = new std::vector<snd_pcm_t*>;
            const std::lock_guard k(kunci);
            ditinggal->push_back(pcm_);
            return;
        }
        Snd().snd_pcm_drop(pcm_);
        Snd().snd_pcm_close(pcm_);
    }

    std::optional<Akhir> Buka() override {
        if (Alsa() == nullptr) return Akhir::TakAda;
        Snd().snd_lib_error_set_handler(&AlsaDiam);
        // Opened without waiting for a device another program holds.
        if (Snd().snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            pcm_ = nullptr;
            return Akhir::TakAda;
        }
        if (Snd().snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                                     static_cast<unsigned>(lagu_.Kanal()),
                                     static_cast<unsigned>(lagu_.Laju()), 1,
                                     static_cast<unsigned>(BufferUs)) < 0)
            return Akhir::TakAda;
        // The device wakes the thread when a period (a quarter of its
        // buffer) is free; that much is written at a time.
        snd_pcm_uframes_t buffer = 0;
        if (Snd().snd_pcm_get_params(pcm_, &buffer, &chunk_) < 0 || chunk_ == 0)
            chunk_ =
                static_cast<snd_pcm_uframes_t>(lagu_.Laju() * static_cast<long>(IsiUs) / 1000000);
        potong_.resize(chunk_ * lagu_.BytePerFrame());
        return std::nullopt;
    }

    void KeAwal() override {
        Buang();
        lagu_.KeAwal();
        diberi_ = false;
    }

    void Atur(Keadaan keadaan) override {
        main_ = keadaan == Keadaan::Main;
        if (main_) {
            diberi_ = true;
        } else if (diberi_) {
            // Paused: what the device had not played yet is decoded again
            // on resume, so the track goes on where it was heard.
            snd_pcm_sframes_t tunda = 0;
            if (keadaan == Keadaan::Jeda && Snd().snd_pcm_delay(pcm_, &tunda) == 0 && tunda > 0)
                lagu_.Mundur(tunda);
            Buang();
            diberi_ = false;
        }
    }

    Langkah Jalan() override {
        if (!main_) {
            b_.Tunggu(-1);
            return {};
        }
        const Isian isian = Isi();
        // A device that failed is not polled: it may fail again at once.
        if (isian.gagal) return {.gagal = true};
        const Bangun bangun = TungguPerangkat(!lagu_.Habis(), isian.tungguMs);
        // A device that reports an error, or wakes the thread without
        // taking anything, has failed a try.
        kosong_ = bangun == Bangun::Perangkat && !isian.maju ? kosong_ + 1 : 0;
        return {.maju = isian.maju, .gagal = bangun == Bangun::Galat || kosong_ >= 3};
    }

private:
    struct Isian {
        int tungguMs = -1;  // how long to sleep at most, -1 for no limit
        bool gagal = false; // the device gave an error it did not recover from
        bool maju = false;  // sound was written
    };

    // Fills the device's free room in chunks. Once the whole track is
    // written, sleeps until the device should have played it out; then the
    // track is over.
    Isian Isi() {
        Isian hasil;
        const snd_pcm_state_t k = Snd().snd_pcm_state(pcm_);
        if (k != SND_PCM_STATE_PREPARED && k != SND_PCM_STATE_RUNNING &&
            Snd().snd_pcm_prepare(pcm_) < 0)
            return {.gagal = true};
        while (!lagu_.Habis() && b_.MasihMain()) {
            const snd_pcm_sframes_t ruang = Snd().snd_pcm_avail_update(pcm_);
            if (ruang < 0) {
                hasil.gagal = Snd().snd_pcm_recover(pcm_, static_cast<int>(ruang), 1) < 0;
                return hasil;
            }
            if (static_cast<snd_pcm_uframes_t>(ruang) < chunk_) return hasil;
            const std::size_t dapat = lagu_.Dekode(potong_.data(), potong_.size());
            const auto frame = static_cast<snd_pcm_sframes_t>(dapat / lagu_.BytePerFrame());
            if (frame == 0) continue;
            const snd_pcm_sframes_t masuk =
                Snd().snd_pcm_writei(pcm_, potong_.data(), static_cast<snd_pcm_uframes_t>(frame));
            if (masuk < frame) lagu_.Mundur(frame - std::max<snd_pcm_sframes_t>(masuk, 0));
            // ALSA's file plug-in reports no failed write of its own: one
            // into a pipe whose reader went away shows as SIGPIPE, pending
            // on this thread, which blocks it.
            const bool putus = PipaPutus();
            tertahan_ = putus || (masuk < 0 && masuk != -EAGAIN);
            if (putus) {
                hasil.gagal = true;
                return hasil;
            }
            if (masuk > 0) hasil.maju = true;
            if (masuk == -EAGAIN) return hasil;
            // An underrun or a suspended device is recovered from; a write
            // that failed (a device gone, a pipe with no reader) counts as a
            // failed try, so that a device failing every time is not hammered.
            if (masuk < 0) {
                hasil.gagal = true;
                Snd().snd_pcm_recover(pcm_, static_cast<int>(masuk), 1);
                return hasil;
            }
        }
        if (!lagu_.Habis()) {
            hasil.tungguMs = 0; // a command came in between
            return hasil;
        }
        // A track shorter than the buffer has not started the device yet.
        if (Snd().snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) Snd().snd_pcm_start(pcm_);
        snd_pcm_sframes_t tunda = 0;
        if (Snd().snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING &&
            Snd().snd_pcm_delay(pcm_, &tunda) == 0 && tunda > 0) {
            hasil.tungguMs = static_cast<int>(tunda * 1000 / lagu_.Laju()) + 1;
            return hasil;
        }
        b_.LaguTamat();
        hasil.tungguMs = 0;
        return hasil;
    }

    enum class Bangun { Waktu, Perintah, Perangkat, Galat };

    // Sleeps until a command, or (with `perangkat`) until the device has
    // room, or `batasMs` has passed (-1: no limit); says which came first.
    Bangun TungguPerangkat(bool perangkat, int batasMs) {
        std::vector<pollfd> fd(1, pollfd{b_.bangun.Fd(), POLLIN, 0});
        if (perangkat) {
            const int n = Snd().snd_pcm_poll_descriptors_count(pcm_);
            fd.resize(static_cast<std::size_t>(1 + std::max(n, 0)));
            Snd().snd_pcm_poll_descriptors(pcm_, fd.data() + 1,
                                           static_cast<unsigned>(fd.size() - 1));
        }
        if (poll(fd.data(), fd.size(), batasMs) <= 0) return Bangun::Waktu;
        if ((fd[0].revents & POLLIN) != 0) {
            b_.bangun.Kosongkan();
            return Bangun::Perintah;
        }
        unsigned short peristiwa = 0;
        if (Snd().snd_pcm_poll_descriptors_revents(
                pcm_, fd.data() + 1, static_cast<unsigned>(fd.size() - 1), &peristiwa) < 0 ||
            (peristiwa & (POLLERR | POLLNVAL | POLLHUP)) != 0)
            return Bangun::Galat;
        return Bangun::Perangkat;
    }

    // What the device holds is dropped, unless it holds sound it could not
    // hand on (see the destructor).
    void Buang() {
        if (!tertahan_) Snd().snd_pcm_drop(pcm_);
    }

    MusikBersama& b_;
    Lagu& lagu_;
    snd_pcm_t* pcm_ = nullptr;
    bool main_ = false;     // playing, as the last command asked
    bool diberi_ = false;   // the device holds sound of ours
    bool tertahan_ = false; // the last write failed
    int kosong_ = 0;        // wakes by the device in a row that took nothing
    snd_pcm_uframes_t chunk_ = 0;
    std::vector<unsigned char> potong_;
};

} // namespace

std::unique_ptr<Saluran> BuatSaluranAlsa(MusikBersama& b, Lagu& lagu) {
    return std::make_unique<SaluranAlsa>(b, lagu);
}

} // namespace kavrisu
