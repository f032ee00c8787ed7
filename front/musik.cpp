// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The players: libmpg123 decodes the track straight into a PulseAudio stream
// where a sound server answers, or else into ALSA's default device.
#include "front/musik.h"

#include "display/tampilan.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <alsa/asoundlib.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mpg123.h>
#include <poll.h>
#include <pulse/pulseaudio.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kavrisu {

namespace {

// The stream's buffer, and how much of it is refilled at a time. Pause and
// stop do not wait for it: the stream is corked, or corked and emptied.
constexpr pa_usec_t BufferUs = 1000000;
constexpr pa_usec_t IsiUs = 250000;

// Waits (with the loop unlocked) until `siap` holds or fails, at most
// `batasMs`: a server that takes the connection and then stays silent must
// not hang the music thread.
template <typename F> bool TungguSampai(pa_threaded_mainloop* loop, int batasMs, F siap) {
    QDeadlineTimer batas(batasMs);
    for (;;) {
        pa_threaded_mainloop_lock(loop);
        const int k = siap();
        pa_threaded_mainloop_unlock(loop);
        if (k != 0) return k > 0;
        if (batas.hasExpired()) return false;
        QThread::msleep(5);
    }
}

} // namespace

// The track and what has been handed to the output: both players decode the
// same way and keep the position the same way.
class PemutarMp3 {
public:
    explicit PemutarMp3(Musik& musik) : keadaan_(musik.keadaan_), musik_(musik) {}
    PemutarMp3(const PemutarMp3&) = delete;
    PemutarMp3& operator=(const PemutarMp3&) = delete;

    virtual ~PemutarMp3() {
        if (mpg_ != nullptr) {
            mpg123_close(mpg_);
            mpg123_delete(mpg_);
        }
    }

    virtual void Putar() = 0;
    virtual void Jeda() = 0;
    virtual void Henti() = 0;

protected:
    // Opens the track for 16-bit samples at its own rate and channels, at
    // volume 50 of 100 (a linear factor applied by the decoder).
    bool BukaLagu(const QString& berkas) {
        int galat = MPG123_OK;
        mpg_ = mpg123_new(nullptr, &galat);
        if (mpg_ == nullptr) return false;
        mpg123_param(mpg_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        int sandi = 0;
        if (mpg123_open(mpg_, QFile::encodeName(berkas).constData()) != MPG123_OK ||
            mpg123_getformat(mpg_, &laju_, &kanal_, &sandi) != MPG123_OK || laju_ <= 0 ||
            kanal_ <= 0)
            return false;
        mpg123_format_none(mpg_);
        return mpg123_format(mpg_, laju_, kanal_, MPG123_ENC_SIGNED_16) == MPG123_OK &&
               mpg123_volume(mpg_, 0.5) == MPG123_OK;
    }

    std::size_t BytePerFrame() const { return 2 * static_cast<std::size_t>(kanal_); }

    // Decodes up to `n` bytes into `ke`; at the end of the track habis_ holds.
    std::size_t Dekode(unsigned char* ke, std::size_t n) {
        std::size_t dapat = 0;
        const int hasil = mpg123_read(mpg_, ke, n, &dapat);
        if (hasil != MPG123_OK && hasil != MPG123_NEW_FORMAT) habis_ = true;
        Maju(static_cast<std::int64_t>(dapat));
        return dapat;
    }

    // Takes back `frame` frames the output was given but did not play.
    void Mundur(std::int64_t frame) {
        mpg123_seek(mpg_, static_cast<off_t>(-frame), SEEK_CUR);
        habis_ = false;
        Maju(-frame * static_cast<std::int64_t>(BytePerFrame()));
    }

    // The track back at its beginning.
    void AwalLagu() {
        mpg123_seek(mpg_, 0, SEEK_SET);
        habis_ = false;
        ditulis_ = 0;
        musik_.posisiMs_ = 0;
    }

    std::atomic<Musik::Keadaan>& keadaan_;
    long laju_ = 0;
    int kanal_ = 0;
    bool habis_ = false; // the decoder has given the whole track

private:
    void Maju(std::int64_t byte) {
        ditulis_ += byte;
        musik_.posisiMs_ = ditulis_ * 1000 / (laju_ * static_cast<std::int64_t>(BytePerFrame()));
    }

    Musik& musik_;
    mpg123_handle* mpg_ = nullptr;
    std::int64_t ditulis_ = 0; // bytes handed to the output
};

// Through the sound server: the stream asks for sound four times a second
// and gets it decoded on the spot, in PulseAudio's own thread; pause, stop
// and play cork, flush and uncork it, so they act at once.
class PemutarPulse final : public PemutarMp3 {
public:
    using PemutarMp3::PemutarMp3;

    ~PemutarPulse() override {
        if (loop_ == nullptr) return;
        pa_threaded_mainloop_lock(loop_);
        if (stream_ != nullptr) {
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        if (konteks_ != nullptr) {
            pa_context_disconnect(konteks_);
            pa_context_unref(konteks_);
        }
        pa_threaded_mainloop_unlock(loop_);
        pa_threaded_mainloop_stop(loop_);
        pa_threaded_mainloop_free(loop_);
    }

    // Opens the track and a stream on the sound server's default output, and
    // starts playing; false when any of it fails within `batasMs`.
    bool Buka(const QString& berkas, int batasMs) {
        if (!BukaLagu(berkas)) return false;
        spek_ = {PA_SAMPLE_S16NE, static_cast<std::uint32_t>(laju_),
                 static_cast<std::uint8_t>(kanal_)};
        if (pa_sample_spec_valid(&spek_) == 0) return false;

        loop_ = pa_threaded_mainloop_new();
        if (loop_ == nullptr) return false;
        konteks_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Kavrisu Classic");
        if (konteks_ == nullptr ||
            pa_context_connect(konteks_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(loop_) < 0)
            return false;
        if (!TungguSampai(loop_, batasMs, [this] {
                const pa_context_state_t k = pa_context_get_state(konteks_);
                return k == PA_CONTEXT_READY ? 1 : PA_CONTEXT_IS_GOOD(k) ? 0 : -1;
            }))
            return false;

        pa_threaded_mainloop_lock(loop_);
        stream_ = pa_stream_new(konteks_, "Kavrisu Classic", &spek_, nullptr);
        bool jalan = stream_ != nullptr;
        if (jalan) {
            pa_stream_set_write_callback(stream_, &PemutarPulse::DimintaTulis, this);
            pa_buffer_attr atribut;
            atribut.maxlength = static_cast<std::uint32_t>(-1);
            atribut.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(BufferUs, &spek_));
            atribut.prebuf = static_cast<std::uint32_t>(-1);
            atribut.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(IsiUs, &spek_));
            atribut.fragsize = static_cast<std::uint32_t>(-1);
            keadaan_ = Musik::Keadaan::Main;
            jalan = pa_stream_connect_playback(stream_, nullptr, &atribut, PA_STREAM_ADJUST_LATENCY,
                                               nullptr, nullptr) >= 0;
        }
        pa_threaded_mainloop_unlock(loop_);
        if (!jalan) {
            keadaan_ = Musik::Keadaan::Berhenti;
            return false;
        }
        if (TungguSampai(loop_, batasMs, [this] {
                const pa_stream_state_t k = pa_stream_get_state(stream_);
                return k == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(k) ? 0 : -1;
            }))
            return true;
        keadaan_ = Musik::Keadaan::Berhenti;
        return false;
    }

    void Putar() override {
        pa_threaded_mainloop_lock(loop_);
        const Musik::Keadaan k = keadaan_.load();
        if (k != Musik::Keadaan::Main) {
            keadaan_ = Musik::Keadaan::Main;
            Lepas(pa_stream_cork(stream_, 0, nullptr, nullptr));
            // Space the stream asked for while it was held is filled now.
            Isi(pa_stream_writable_size(stream_));
        }
        pa_threaded_mainloop_unlock(loop_);
    }

    void Jeda() override {
        pa_threaded_mainloop_lock(loop_);
        if (keadaan_.load() == Musik::Keadaan::Main) {
            keadaan_ = Musik::Keadaan::Jeda;
            Lepas(pa_stream_cork(stream_, 1, nullptr, nullptr));
        }
        pa_threaded_mainloop_unlock(loop_);
    }

    void Henti() override {
        pa_threaded_mainloop_lock(loop_);
        if (keadaan_.load() != Musik::Keadaan::Berhenti) KeAwal();
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    static void Lepas(pa_operation* o) {
        if (o != nullptr) pa_operation_unref(o);
    }

    // Held and emptied, the track back at its beginning.
    void KeAwal() {
        keadaan_ = Musik::Keadaan::Berhenti;
        Lepas(pa_stream_cork(stream_, 1, nullptr, nullptr));
        Lepas(pa_stream_flush(stream_, nullptr, nullptr));
        AwalLagu();
        dikuras_ = false;
    }

    static void DimintaTulis(pa_stream*, size_t n, void* diri) {
        auto* p = static_cast<PemutarPulse*>(diri);
        if (p->keadaan_.load() == Musik::Keadaan::Main) p->Isi(n);
    }

    // Decodes up to `n` bytes into the stream (with the loop locked). At the
    // end of the track the stream plays out what it holds; then the player
    // is stopped, as after StopM.
    void Isi(size_t n) {
        while (n > 0 && !habis_) {
            void* tujuan = nullptr;
            size_t muat = n;
            if (pa_stream_begin_write(stream_, &tujuan, &muat) < 0 || tujuan == nullptr) return;
            const size_t dapat = Dekode(static_cast<unsigned char*>(tujuan), muat);
            if (dapat == 0) {
                pa_stream_cancel_write(stream_);
                continue;
            }
            if (pa_stream_write(stream_, tujuan, dapat, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            n -= std::min(n, dapat);
        }
        if (habis_ && !dikuras_) {
            dikuras_ = true;
            Lepas(pa_stream_drain(stream_, &PemutarPulse::Terkuras, this));
        }
    }

    static void Terkuras(pa_stream*, int berhasil, void* diri) {
        auto* p = static_cast<PemutarPulse*>(diri);
        if (berhasil != 0 && p->habis_ && p->keadaan_.load() == Musik::Keadaan::Main) p->KeAwal();
    }

    pa_sample_spec spek_{};
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* konteks_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool dikuras_ = false; // the stream was told to play out what it holds
};

namespace {
// ALSA never prints: its messages would be terminal noise.
void AlsaDiam(const char*, int, const char*, int, const char*, ...) {}
} // namespace

// Straight to the system's default sound device, where no sound server runs.
// A thread of its own feeds the device: it sleeps in poll() until the device
// has room for a quarter of a second, or until PlayM, PauseM or StopM (run
// on the window thread) wake it; all device calls are made on that thread.
class PemutarAlsa final : public PemutarMp3 {
public:
    using PemutarMp3::PemutarMp3;

    ~PemutarAlsa() override {
        if (benang_.joinable()) {
            selesai_ = true;
            Bangunkan();
            benang_.join();
        }
        if (pcm_ != nullptr) snd_pcm_close(pcm_);
        if (bangun_ >= 0) close(bangun_);
    }

    // Opens the track and the default device, and starts playing; false
    // when either cannot be opened.
    bool Buka(const QString& berkas) {
        if (!BukaLagu(berkas)) return false;
        snd_lib_error_set_handler(&AlsaDiam);
        // Opened without waiting for a device another program holds.
        if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
            pcm_ = nullptr;
            return false;
        }
        if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED,
                               static_cast<unsigned>(kanal_), static_cast<unsigned>(laju_), 1,
                               static_cast<unsigned>(BufferUs)) < 0)
            return false;
        bangun_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (bangun_ < 0) return false;
        keadaan_ = Musik::Keadaan::Main;
        benang_ = std::thread([this] { Jalankan(); });
        return true;
    }

    void Putar() override {
        if (keadaan_.exchange(Musik::Keadaan::Main) != Musik::Keadaan::Main) Bangunkan();
    }

    void Jeda() override {
        auto k = Musik::Keadaan::Main;
        if (keadaan_.compare_exchange_strong(k, Musik::Keadaan::Jeda)) Bangunkan();
    }

    void Henti() override {
        if (keadaan_.exchange(Musik::Keadaan::Berhenti) != Musik::Keadaan::Berhenti) {
            keAwal_ = true;
            Bangunkan();
        }
    }

private:
    void Bangunkan() const {
        const std::uint64_t satu = 1;
        [[maybe_unused]] const auto n = write(bangun_, &satu, sizeof satu);
    }

    void Jalankan() {
        // The device wakes the thread when a period (a quarter of its
        // buffer) is free; that much is written at a time.
        snd_pcm_uframes_t buffer = 0, chunk = 0;
        if (snd_pcm_get_params(pcm_, &buffer, &chunk) < 0 || chunk == 0)
            chunk = static_cast<snd_pcm_uframes_t>(laju_ * static_cast<long>(IsiUs) / 1000000);
        std::vector<unsigned char> potong(chunk * BytePerFrame());
        bool diberi = false; // the device holds sound of ours
        while (!selesai_) {
            const Musik::Keadaan mau = keadaan_.load();
            if (keAwal_.exchange(false)) {
                snd_pcm_drop(pcm_);
                AwalLagu();
                diberi = false;
            }
            if (mau != Musik::Keadaan::Main && diberi) {
                // Paused: what the device had not played yet is decoded again
                // on resume, so the track goes on where it was heard.
                snd_pcm_sframes_t tunda = 0;
                if (mau == Musik::Keadaan::Jeda && snd_pcm_delay(pcm_, &tunda) == 0 && tunda > 0)
                    Mundur(tunda);
                snd_pcm_drop(pcm_);
                diberi = false;
            }
            int tungguMs = -1;
            if (mau == Musik::Keadaan::Main) {
                diberi = true;
                tungguMs = Isi(potong, chunk);
            }
            Tunggu(mau == Musik::Keadaan::Main && !habis_, tungguMs);
        }
        snd_pcm_drop(pcm_);
    }

    // Fills the device's free room in chunks. Returns how long to sleep at
    // most: -1 until the device or a command wakes the thread, or, once the
    // whole track is written, until the device should have played it out;
    // then the player stops, as after StopM.
    int Isi(std::vector<unsigned char>& potong, snd_pcm_uframes_t chunk) {
        const snd_pcm_state_t k = snd_pcm_state(pcm_);
        if (k != SND_PCM_STATE_PREPARED && k != SND_PCM_STATE_RUNNING && snd_pcm_prepare(pcm_) < 0)
            return 250;
        while (!habis_ && keadaan_.load() == Musik::Keadaan::Main && !keAwal_.load()) {
            const snd_pcm_sframes_t ruang = snd_pcm_avail_update(pcm_);
            if (ruang < 0) return snd_pcm_prepare(pcm_) < 0 ? 250 : 0;
            if (static_cast<snd_pcm_uframes_t>(ruang) < chunk) return -1;
            const std::size_t dapat = Dekode(potong.data(), potong.size());
            const auto frame = static_cast<snd_pcm_sframes_t>(dapat / BytePerFrame());
            if (frame == 0) continue;
            const snd_pcm_sframes_t masuk =
                snd_pcm_writei(pcm_, potong.data(), static_cast<snd_pcm_uframes_t>(frame));
            if (masuk < frame) Mundur(frame - std::max<snd_pcm_sframes_t>(masuk, 0));
            if (masuk == -EAGAIN) return -1;
            // An underrun (or a suspended device) is recovered from at once.
            if (masuk < 0) return snd_pcm_recover(pcm_, static_cast<int>(masuk), 1) < 0 ? 250 : 0;
        }
        if (!habis_) return 0; // a command came in between
        // A track shorter than the buffer has not started the device yet.
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
        snd_pcm_sframes_t tunda = 0;
        if (snd_pcm_state(pcm_) == SND_PCM_STATE_RUNNING && snd_pcm_delay(pcm_, &tunda) == 0 &&
            tunda > 0)
            return static_cast<int>(tunda * 1000 / laju_) + 1;
        auto main = Musik::Keadaan::Main;
        if (keadaan_.compare_exchange_strong(main, Musik::Keadaan::Berhenti)) keAwal_ = true;
        return 0;
    }

    // Sleeps until a command, or (with `perangkat`) until the device has
    // room, or `batasMs` has passed (-1: no limit).
    void Tunggu(bool perangkat, int batasMs) {
        std::vector<pollfd> fd(1, pollfd{bangun_, POLLIN, 0});
        if (perangkat) {
            const int n = snd_pcm_poll_descriptors_count(pcm_);
            fd.resize(static_cast<std::size_t>(1 + std::max(n, 0)));
            snd_pcm_poll_descriptors(pcm_, fd.data() + 1, static_cast<unsigned>(fd.size() - 1));
        }
        if (poll(fd.data(), fd.size(), batasMs) > 0 && (fd[0].revents & POLLIN) != 0) {
            std::uint64_t n = 0;
            [[maybe_unused]] const auto r = read(bangun_, &n, sizeof n);
        }
    }

    snd_pcm_t* pcm_ = nullptr;
    int bangun_ = -1; // an eventfd: commands and the end wake the thread
    std::atomic<bool> keAwal_{false};
    std::atomic<bool> selesai_{false};
    std::thread benang_;
};
namespace {

std::unique_ptr<PemutarMp3> BuatPemutar(Musik& musik, const QString& berkas) {
    constexpr int BatasMs = 3000;
    bool serverDiam = false;
    if (ServerSuaraMenjawab(BatasMs, &serverDiam)) {
        auto p = std::make_unique<PemutarPulse>(musik);
        if (p->Buka(berkas, BatasMs)) return p;
    } else if (!serverDiam) {
        auto p = std::make_unique<PemutarAlsa>(musik);
        if (p->Buka(berkas)) return p;
    }
    return nullptr;
}

} // namespace

Musik::Musik(QObject* parent) : QObject(parent) {}

Musik::~Musik() {
    if (benang_ != nullptr) benang_->wait();
    delete pemutar_.load();
}

void Musik::Mulai() {
    if (benang_ != nullptr) return;
    MuatSumberDaya();
    benang_ = QThread::create([this] { Siapkan(); });
    benang_->setObjectName(QStringLiteral("musik"));
    benang_->setParent(this);
    // The zero timer fires once the event loop runs, after the title
    // window's first fade step has been shown.
    QTimer::singleShot(0, this, [this] { benang_->start(QThread::LowPriority); });
}

// On the music thread: the file, then the player: through the sound server
// where one answers, else straight to the default sound device where one
// can be opened. A server that takes the connection but stays silent may
// also sit behind ALSA's default device, which would then hang: no player.
void Musik::Siapkan() {
    const QString berkas = TulisBerkasMusik(sumber_, FolderMusik());
    {
        QMutexLocker kunci(&kunci_);
        berkas_ = berkas;
    }
    std::unique_ptr<PemutarMp3> p;
    if (!berkas.isEmpty()) p = BuatPemutar(*this, berkas);
    if (p) {
        pemutar_ = p.release();
        adaPemutar_ = true;
    }
    siap_ = true;
    emit siap();
}

QString Musik::Berkas() const {
    QMutexLocker kunci(&kunci_);
    return berkas_;
}

void Musik::Putar() {
    if (PemutarMp3* p = pemutar_.load()) p->Putar();
}

void Musik::Jeda() {
    if (PemutarMp3* p = pemutar_.load()) p->Jeda();
}

void Musik::Henti() {
    if (PemutarMp3* p = pemutar_.load()) p->Henti();
}

} // namespace kavrisu
