// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music thread: libmpg123 decodes the track straight into a PulseAudio
// stream where a sound server answers, or else into ALSA's default device.
// The thread sleeps only in poll(), on the output's descriptors and on an
// eventfd that the window thread writes to for every command and at the end.
#include "front/musik.h"

#include "resources/sumber_daya.h"

#include "front/pustaka_suara.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kavrisu {

namespace {

// The output's buffer, and how much of it is refilled at a time.
constexpr pa_usec_t BufferUs = 1000000;
constexpr pa_usec_t IsiUs = 250000;
// How long a sound server may take to answer; one that takes the connection
// and stays silent longer counts as none.
constexpr int BatasServerMs = 3000;
// A device that fails: the pause between tries, and how many tries in a row
// before it counts as lost.
constexpr int JedaGagalMs = 250;
constexpr int BatasGagal = 12;
// How long the program's end waits for the thread to let go of the output.
constexpr auto BatasAkhir = std::chrono::milliseconds(50);

using Keadaan = Musik::Keadaan;

// The sound libraries' functions. Each output checks that its library could
// be loaded before it uses them, and the decoder before it opens the track.
const FungsiMpg123& Mpg() {
    return *Mpg123();
}
const FungsiPulse& Pa() {
    return *Pulse();
}
const FungsiAlsa& Snd() {
    return *Alsa();
}

} // namespace

struct MusikBersama {
    MusikBersama()
        : bangun(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
          kabar(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    MusikBersama(const MusikBersama&) = delete;
    MusikBersama& operator=(const MusikBersama&) = delete;
    ~MusikBersama() {
        if (bangun >= 0) close(bangun);
        if (kabar >= 0) close(kabar);
    }

    void Bangunkan() const {
        const std::uint64_t satu = 1;
        [[maybe_unused]] const auto n = write(bangun, &satu, sizeof satu);
    }
    void Kosongkan() const {
        std::uint64_t n = 0;
        [[maybe_unused]] const auto r = read(bangun, &n, sizeof n);
    }

    // Sleeps until a command or the end (or `ms` milliseconds, -1 for no
    // limit).
    void Tunggu(int ms) const {
        pollfd fd{bangun, POLLIN, 0};
        if (poll(&fd, 1, ms) > 0) Kosongkan();
    }

    // What the window thread asks for. The music thread also stops the
    // player at the end of the track.
    std::atomic<Keadaan> keadaan{Keadaan::Main};
    std::atomic<bool> keAwal{false};  // StopM: back to the beginning
    std::atomic<bool> selesai{false}; // the program ends
    const int bangun;                 // an eventfd: commands and the end wake the thread
    // An eventfd the thread writes to once the start has finished; the
    // window thread's event loop watches it. (No Qt event is posted from the
    // music thread.)
    const int kabar;

    // What the music thread reports.
    std::atomic<bool> siap{false};
    std::atomic<bool> adaPemutar{false};
    std::atomic<qint64> posisiMs{0};

    std::mutex kunci;
    QByteArray berkas;          // under kunci
    bool berakhir = false;      // under kunci: the thread has let go of everything
    std::condition_variable cv; // signals berakhir
};

namespace {

using Bersama = std::shared_ptr<MusikBersama>;

// The track, decoded to 16-bit samples at its own rate and channels at
// volume 50 of 100 (a linear factor applied by the decoder), and the
// position of what was handed to the output.
class Lagu {
public:
    explicit Lagu(std::atomic<qint64>& posisiMs) : posisiMs_(posisiMs) {}
    Lagu(const Lagu&) = delete;
    Lagu& operator=(const Lagu&) = delete;
    ~Lagu() {
        if (mpg_ != nullptr) {
            Mpg().mpg123_close(mpg_);
            Mpg().mpg123_delete(mpg_);
        }
    }

    bool Buka(const QByteArray& berkas) {
        if (Mpg123() == nullptr) return false;
        int galat = MPG123_OK;
        mpg_ = Mpg().mpg123_new(nullptr, &galat);
        if (mpg_ == nullptr) return false;
        Mpg().mpg123_param(mpg_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        int sandi = 0;
        if (Mpg().mpg123_open(mpg_, berkas.constData()) != MPG123_OK ||
            Mpg().mpg123_getformat(mpg_, &laju_, &kanal_, &sandi) != MPG123_OK || laju_ <= 0 ||
            kanal_ <= 0)
            return false;
        Mpg().mpg123_format_none(mpg_);
        return Mpg().mpg123_format(mpg_, laju_, kanal_, MPG123_ENC_SIGNED_16) == MPG123_OK &&
               Mpg().mpg123_volume(mpg_, 0.5) == MPG123_OK;
    }

    long Laju() const { return laju_; }
    int Kanal() const { return kanal_; }
    std::size_t BytePerFrame() const { return 2 * static_cast<std::size_t>(kanal_); }
    // The decoder has given the whole track.
    bool Habis() const { return habis_; }

    // Decodes up to `n` bytes into `ke`.
    std::size_t Dekode(unsigned char* ke, std::size_t n) {
        std::size_t dapat = 0;
        const int hasil = Mpg().mpg123_read(mpg_, ke, n, &dapat);
        if (hasil != MPG123_OK && hasil != MPG123_NEW_FORMAT) habis_ = true;
        Maju(static_cast<std::int64_t>(dapat));
        return dapat;
    }

    // Takes back `frame` frames the output was given but did not play.
    void Mundur(std::int64_t frame) {
        Mpg().mpg123_seek(mpg_, static_cast<off_t>(-frame), SEEK_CUR);
        habis_ = false;
        Maju(-frame * static_cast<std::int64_t>(BytePerFrame()));
    }

    void KeAwal() {
        Mpg().mpg123_seek(mpg_, 0, SEEK_SET);
        habis_ = false;
        ditulis_ = 0;
        posisiMs_ = 0;
    }

private:
    void Maju(std::int64_t byte) {
        ditulis_ += byte;
        posisiMs_ = ditulis_ * 1000 / (laju_ * static_cast<std::int64_t>(BytePerFrame()));
    }

    std::atomic<qint64>& posisiMs_;
    mpg123_handle* mpg_ = nullptr;
    long laju_ = 0;
    int kanal_ = 0;
    bool habis_ = false;
    std::int64_t ditulis_ = 0; // bytes handed to the output
};

// How an output ended.
enum class Akhir {
    Selesai, // the program ends
    TakAda,  // it could not be opened
    Diam,    // a sound server took the connection and did not answer
    Hilang,  // it was open and went away
};

// Called by an output once it is open and playing (or held).
struct Pengamat {
    virtual void Terbuka() = 0;

protected:
    ~Pengamat() = default;
};

void Lepas(pa_operation* o) {
    if (o != nullptr) Pa().pa_operation_unref(o);
}

// Through the sound server, on a PulseAudio main loop run by the music
// thread itself: the stream asks for sound four times a second and gets it
// decoded on the spot; pause, stop and play cork, flush and uncork it.
class KeluaranPulse {
public:
    KeluaranPulse(MusikBersama& b, Lagu& lagu) : b_(b), lagu_(lagu) {}
    KeluaranPulse(const KeluaranPulse&) = delete;
    KeluaranPulse& operator=(const KeluaranPulse&) = delete;

    ~KeluaranPulse() {
        if (stream_ != nullptr) {
            Pa().pa_stream_set_write_callback(stream_, nullptr, nullptr);
            Pa().pa_stream_disconnect(stream_);
            Pa().pa_stream_unref(stream_);
        }
        if (konteks_ != nullptr) {
            Pa().pa_context_disconnect(konteks_);
            Pa().pa_context_unref(konteks_);
        }
        if (perintah_ != nullptr) api_->io_free(perintah_);
        if (loop_ != nullptr) Pa().pa_mainloop_free(loop_);
    }

    Akhir Jalankan(Pengamat& pengamat) {
        if (Pulse() == nullptr) return Akhir::TakAda;
        loop_ = Pa().pa_mainloop_new();
        if (loop_ == nullptr) return Akhir::TakAda;
        api_ = Pa().pa_mainloop_get_api(loop_);
        perintah_ =
            api_->io_new(api_, b_.bangun, PA_IO_EVENT_INPUT, &KeluaranPulse::Diperintah, this);
        konteks_ = Pa().pa_context_new(api_, "Kavrisu Classic");
        // No autospawn: a server is used only when the desktop runs one.
        if (perintah_ == nullptr || konteks_ == nullptr ||
            Pa().pa_context_connect(konteks_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return Akhir::TakAda;

        const QDeadlineTimer batas(BatasServerMs);
        for (;;) {
            if (b_.selesai) return Akhir::Selesai;
            const pa_context_state_t k = Pa().pa_context_get_state(konteks_);
            if (k == PA_CONTEXT_READY) break;
            if (!PA_CONTEXT_IS_GOOD(k)) return Akhir::TakAda;
            if (batas.hasExpired() || !Putaran(batas.remainingTime())) return Akhir::Diam;
        }

        spek_ = {PA_SAMPLE_S16NE, static_cast<std::uint32_t>(lagu_.Laju()),
                 static_cast<std::uint8_t>(lagu_.Kanal())};
        if (Pa().pa_sample_spec_valid(&spek_) == 0) return Akhir::TakAda;
        stream_ = Pa().pa_stream_new(konteks_, "Kavrisu Classic", &spek_, nullptr);
        if (stream_ == nullptr) return Akhir::TakAda;
        Pa().pa_stream_set_write_callback(stream_, &KeluaranPulse::DimintaTulis, this);
        pa_buffer_attr atribut;
        atribut.maxlength = static_cast<std::uint32_t>(-1);
        atribut.tlength = static_cast<std::uint32_t>(Pa().pa_usec_to_bytes(BufferUs, &spek_));
        atribut.prebuf = static_cast<std::uint32_t>(-1);
        atribut.minreq = static_cast<std::uint32_t>(Pa().pa_usec_to_bytes(IsiUs, &spek_));
        atribut.fragsize = static_cast<std::uint32_t>(-1);
        // Held from the start where the last command before now was not PlayM.
        ditahan_ = b_.keadaan.load() != Keadaan::Main;
        const auto flag = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                         (ditahan_ ? PA_STREAM_START_CORKED : 0));
        if (Pa().pa_stream_connect_playback(stream_, nullptr, &atribut, flag, nullptr, nullptr) < 0)
            return Akhir::TakAda;
        for (;;) {
            if (b_.selesai) return Akhir::Selesai;
            const pa_stream_state_t k = Pa().pa_stream_get_state(stream_);
            if (k == PA_STREAM_READY) break;
            if (!PA_STREAM_IS_GOOD(k) || batas.hasExpired() || !Putaran(batas.remainingTime()))
                return Akhir::Hilang;
        }

        pengamat.Terbuka();
        for (;;) {
            Laksanakan();
            if (b_.selesai) return Akhir::Selesai;
            if (Pa().pa_context_get_state(konteks_) != PA_CONTEXT_READY ||
                Pa().pa_stream_get_state(stream_) != PA_STREAM_READY || !Putaran(-1))
                return Akhir::Hilang;
        }
    }

private:
    // One round of the main loop: sleeps until the server, a command or
    // `ms` (-1: no limit), then runs what is due.
    bool Putaran(qint64 ms) {
        const int us = ms < 0 ? -1 : static_cast<int>(std::min<qint64>(ms, 60000) * 1000);
        return Pa().pa_mainloop_prepare(loop_, us) >= 0 && Pa().pa_mainloop_poll(loop_) >= 0 &&
               Pa().pa_mainloop_dispatch(loop_) >= 0;
    }

    static void Diperintah(pa_mainloop_api*, pa_io_event*, int, pa_io_event_flags_t, void* diri) {
        static_cast<KeluaranPulse*>(diri)->b_.Kosongkan();
    }

    // Brings the stream to what the window thread asked for.
    void Laksanakan() {
        if (b_.keAwal.exchange(false)) KeAwal();
        const bool main = b_.keadaan.load() == Keadaan::Main;
        if (main && ditahan_) {
            ditahan_ = false;
            Lepas(Pa().pa_stream_cork(stream_, 0, nullptr, nullptr));
            // Space the stream asked for while it was held is filled now.
            Isi(Pa().pa_stream_writable_size(stream_));
        } else if (!main && !ditahan_) {
            ditahan_ = true;
            Lepas(Pa().pa_stream_cork(stream_, 1, nullptr, nullptr));
        }
    }

    // Held and emptied, the track back at its beginning.
    void KeAwal() {
        ditahan_ = true;
        Lepas(Pa().pa_stream_cork(stream_, 1, nullptr, nullptr));
        Lepas(Pa().pa_stream_flush(stream_, nullptr, nullptr));
        lagu_.KeAwal();
        dikuras_ = false;
    }

    static void DimintaTulis(pa_stream*, size_t n, void* diri) {
        auto* p = static_cast<KeluaranPulse*>(diri);
        if (!p->ditahan_) p->Isi(n);
    }

    // Decodes up to `n` bytes into the stream. At the end of the track the
    // stream plays out what it holds; then the player stops, as after StopM.
    void Isi(size_t n) {
        while (n > 0 && !lagu_.Habis()) {
            void* tujuan = nullptr;
            size_t muat = n;
            if (Pa().pa_stream_begin_write(stream_, &tujuan, &muat) < 0 || tujuan == nullptr)
                return;
            const size_t dapat = lagu_.Dekode(static_cast<unsigned char*>(tujuan), muat);
            if (dapat == 0) {
                Pa().pa_stream_cancel_write(stream_);
                continue;
            }
            if (Pa().pa_stream_write(stream_, tujuan, dapat, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            n -= std::min(n, dapat);
        }
        if (lagu_.Habis() && !dikuras_) {
            dikuras_ = true;
            Lepas(Pa().pa_stream_drain(stream_, &KeluaranPulse::Terkuras, this));
        }
    }

    static void Terkuras(pa_stream*, int berhasil, void* diri) {
        auto* p = static_cast<KeluaranPulse*>(diri);
        auto main = Keadaan::Main;
        if (berhasil != 0 && p->lagu_.Habis() &&
            p->b_.keadaan.compare_exchange_strong(main, Keadaan::Berhenti))
            p->KeAwal();
    }

    MusikBersama& b_;
    Lagu& lagu_;
    pa_mainloop* loop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_io_event* perintah_ = nullptr;
    pa_context* konteks_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_sample_spec spek_{};
    bool ditahan_ = false; // corked
    bool dikuras_ = false; // told to play out what it holds
};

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

// Straight to the system's default sound device, where no sound server runs:
// the thread sleeps in poll() until the device has room for a quarter of a
// second, or until a command or the end wakes it. A device that keeps
// failing is tried again after a pause, and given up after a few tries.
class KeluaranAlsa {
public:
    KeluaranAlsa(MusikBersama& b, Lagu& lagu) : b_(b), lagu_(lagu) {}
    KeluaranAlsa(const KeluaranAlsa&) = delete;
    KeluaranAlsa& operator=(const KeluaranAlsa&) = delete;

    ~KeluaranAlsa() {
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

    Akhir Jalankan(Pengamat& pengamat) {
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
        pengamat.Terbuka();

        bool diberi = false; // the device holds sound of ours
        int gagal = 0;       // failed tries in a row
        int kosong = 0;      // wakes by the device in a row that took nothing
        while (!b_.selesai) {
            const Keadaan mau = b_.keadaan.load();
            if (b_.keAwal.exchange(false)) {
                Buang();
                lagu_.KeAwal();
                diberi = false;
            }
            if (mau != Keadaan::Main && diberi) {
                // Paused: what the device had not played yet is decoded again
                // on resume, so the track goes on where it was heard.
                snd_pcm_sframes_t tunda = 0;
                if (mau == Keadaan::Jeda && Snd().snd_pcm_delay(pcm_, &tunda) == 0 && tunda > 0)
                    lagu_.Mundur(tunda);
                Buang();
                diberi = false;
            }
            if (mau != Keadaan::Main) {
                gagal = 0;
                b_.Tunggu(-1);
                continue;
            }
            diberi = true;
            const Isian isian = Isi();
            if (isian.gagal) {
                if (++gagal >= BatasGagal) return Akhir::Hilang;
                b_.Tunggu(JedaGagalMs); // the device is not polled: it may fail at once
                continue;
            }
            if (isian.maju) gagal = 0;
            const Bangun bangun = TungguPerangkat(!lagu_.Habis(), isian.tungguMs);
            // A device that reports an error, or wakes the thread without
            // taking anything, is given a pause before it is tried again.
            kosong = bangun == Bangun::Perangkat && !isian.maju ? kosong + 1 : 0;
            if (bangun == Bangun::Galat || kosong >= 3) {
                if (++gagal >= BatasGagal) return Akhir::Hilang;
                b_.Tunggu(JedaGagalMs);
            }
        }
        return Akhir::Selesai;
    }

private:
    struct Isian {
        int tungguMs = -1;  // how long to sleep at most, -1 for no limit
        bool gagal = false; // the device gave an error it did not recover from
        bool maju = false;  // sound was written
    };

    // Fills the device's free room in chunks. Once the whole track is
    // written, sleeps until the device should have played it out; then the
    // player stops, as after StopM.
    Isian Isi() {
        Isian hasil;
        const snd_pcm_state_t k = Snd().snd_pcm_state(pcm_);
        if (k != SND_PCM_STATE_PREPARED && k != SND_PCM_STATE_RUNNING &&
            Snd().snd_pcm_prepare(pcm_) < 0)
            return {JedaGagalMs, true, false};
        while (!lagu_.Habis() && b_.keadaan.load() == Keadaan::Main && !b_.keAwal.load() &&
               !b_.selesai.load()) {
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
                if (Snd().snd_pcm_recover(pcm_, static_cast<int>(masuk), 1) < 0)
                    hasil.tungguMs = -1;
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
        auto main = Keadaan::Main;
        if (b_.keadaan.compare_exchange_strong(main, Keadaan::Berhenti)) b_.keAwal = true;
        hasil.tungguMs = 0;
        return hasil;
    }

    enum class Bangun { Waktu, Perintah, Perangkat, Galat };

    // Sleeps until a command, or (with `perangkat`) until the device has
    // room, or `batasMs` has passed (-1: no limit); says which came first.
    Bangun TungguPerangkat(bool perangkat, int batasMs) {
        std::vector<pollfd> fd(1, pollfd{b_.bangun, POLLIN, 0});
        if (perangkat) {
            const int n = Snd().snd_pcm_poll_descriptors_count(pcm_);
            fd.resize(static_cast<std::size_t>(1 + std::max(n, 0)));
            Snd().snd_pcm_poll_descriptors(pcm_, fd.data() + 1,
                                           static_cast<unsigned>(fd.size() - 1));
        }
        if (poll(fd.data(), fd.size(), batasMs) <= 0) return Bangun::Waktu;
        if ((fd[0].revents & POLLIN) != 0) {
            b_.Kosongkan();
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
    bool tertahan_ = false; // the last write failed
    snd_pcm_uframes_t chunk_ = 0;
    std::vector<unsigned char> potong_;
};

// The music thread's whole life: the file, then an output (the sound server
// where one answers, else the default sound device), played until the
// program ends. An output that goes away is opened again on the next PlayM.
class Pemutar final : public Pengamat {
public:
    Pemutar(Bersama b, QString sumber, QByteArrayList folder)
        : b_(std::move(b)), sumber_(std::move(sumber)), folder_(std::move(folder)),
          lagu_(b_->posisiMs) {}

    void Jalankan() {
        const QByteArray berkas = TulisBerkasMusik(sumber_, folder_);
        {
            const std::lock_guard kunci(b_->kunci);
            b_->berkas = berkas;
        }
        if (berkas.isEmpty() || !lagu_.Buka(berkas)) {
            b_->keadaan = Keadaan::Berhenti;
            Siap();
            return;
        }
        for (bool pertama = true; !b_->selesai; pertama = false) {
            // After the first try, a new one waits for PlayM.
            if (!pertama) {
                b_->Tunggu(-1);
                if (b_->keAwal.exchange(false)) lagu_.KeAwal();
                if (b_->keadaan.load() != Keadaan::Main) continue;
            }
            const Akhir akhir = Keluaran();
            b_->adaPemutar = false;
            if (pertama) Siap();
            if (akhir == Akhir::Selesai) return;
        }
    }

    void Terbuka() override {
        b_->adaPemutar = true;
        Siap();
    }

    // Reports the end of the start to the window thread, once.
    void Siap() {
        if (b_->siap.exchange(true)) return;
        const std::uint64_t satu = 1;
        [[maybe_unused]] const auto n = write(b_->kabar, &satu, sizeof satu);
    }

private:
    Akhir Keluaran() {
        Akhir akhir = KeluaranPulse(*b_, lagu_).Jalankan(*this);
        // A server that took the connection but stays silent may also sit
        // behind ALSA's default device, which would then hang: no output.
        if (akhir == Akhir::TakAda) akhir = KeluaranAlsa(*b_, lagu_).Jalankan(*this);
        return akhir;
    }

    Bersama b_;
    QString sumber_;
    QByteArrayList folder_;
    Lagu lagu_;
};

} // namespace

Musik::Musik(QObject* parent) : QObject(parent), bersama_(std::make_shared<MusikBersama>()) {
    if (bersama_->kabar < 0) return;
    auto* kabar = new QSocketNotifier(bersama_->kabar, QSocketNotifier::Read, this);
    connect(kabar, &QSocketNotifier::activated, this, [this, kabar] {
        std::uint64_t n = 0;
        [[maybe_unused]] const auto r = read(bersama_->kabar, &n, sizeof n);
        kabar->setEnabled(false); // the start finishes once
        emit siap();
    });
}

// The thread is told to end and given an instant to let go of the output;
// one still held up in the sound libraries is left to end with the process.
Musik::~Musik() {
    {
        std::unique_lock kunci(bersama_->kunci);
        bersama_->selesai = true;
        bersama_->Bangunkan();
        if (!benang_.joinable()) return;
        if (!bersama_->cv.wait_for(kunci, BatasAkhir, [this] { return bersama_->berakhir; })) {
            benang_.detach();
            return;
        }
    }
    benang_.join();
}

void Musik::Mulai() {
    if (benang_.joinable() || bersama_->bangun < 0) return;
    MuatSumberDaya();
    // The zero timer fires once the event loop runs, after the title
    // window's first fade step has been shown.
    QTimer::singleShot(0, this, [this] {
        if (benang_.joinable()) return;
        auto pemutar = std::make_shared<Pemutar>(bersama_, sumber_, FolderMusik());
        // A write to a pipe or socket whose reader went away fails instead
        // of killing the program: SIGPIPE is blocked on the music thread and
        // on the threads the sound libraries start from it.
        sigset_t pipa, lama;
        sigemptyset(&pipa);
        sigaddset(&pipa, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipa, &lama);
        try {
            benang_ = std::thread([pemutar, b = bersama_] {
                pthread_setname_np(pthread_self(), "musik");
                pemutar->Jalankan();
                const std::lock_guard kunci(b->kunci);
                b->berakhir = true;
                b->cv.notify_all();
            });
        } catch (const std::system_error&) {
            // No thread (the limit of processes reached): no file, no music;
            // the start is over and the game goes on silently.
            bersama_->keadaan = Keadaan::Berhenti;
            pemutar->Siap();
        }
        pthread_sigmask(SIG_SETMASK, &lama, nullptr);
    });
}

bool Musik::Siap() const {
    return bersama_->siap.load();
}

QByteArray Musik::Berkas() const {
    const std::lock_guard kunci(bersama_->kunci);
    return bersama_->berkas;
}

bool Musik::AdaPemutar() const {
    return bersama_->adaPemutar.load();
}
Musik::Keadaan Musik::KeadaanPemutar() const {
    return bersama_->keadaan.load();
}
qint64 Musik::Posisi() const {
    return bersama_->posisiMs.load();
}

void Musik::Putar() {
    // Also when already playing: an output that was lost is tried again.
    bersama_->keadaan = Keadaan::Main;
    bersama_->Bangunkan();
}

void Musik::Jeda() {
    auto main = Keadaan::Main;
    if (bersama_->keadaan.compare_exchange_strong(main, Keadaan::Jeda)) bersama_->Bangunkan();
}

void Musik::Henti() {
    if (bersama_->keadaan.exchange(Keadaan::Berhenti) != Keadaan::Berhenti) {
        bersama_->keAwal = true;
        bersama_->Bangunkan();
    }
}

} // namespace kavrisu
