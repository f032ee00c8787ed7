// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player: libmpg123 decodes the track straight into a PulseAudio stream.
// The stream asks for sound four times a second and gets it decoded on the
// spot, in PulseAudio's own thread; pause, stop and play cork, flush and
// uncork it, so they act at once.
#include "front/musik.h"

#include "display/tampilan.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <mpg123.h>
#include <pulse/pulseaudio.h>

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

class PemutarMp3 {
public:
    explicit PemutarMp3(Musik& musik) : musik_(musik) {}

    ~PemutarMp3() {
        if (loop_ != nullptr) {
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
        if (mpg_ != nullptr) {
            mpg123_close(mpg_);
            mpg123_delete(mpg_);
        }
    }

    // Opens the track and a stream on the sound server's default output, and
    // starts playing; false when any of it fails within `batasMs`.
    bool Buka(const QString& berkas, int batasMs) {
        int galat = MPG123_OK;
        mpg_ = mpg123_new(nullptr, &galat);
        if (mpg_ == nullptr) return false;
        mpg123_param(mpg_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        long laju = 0;
        int kanal = 0, sandi = 0;
        if (mpg123_open(mpg_, QFile::encodeName(berkas).constData()) != MPG123_OK ||
            mpg123_getformat(mpg_, &laju, &kanal, &sandi) != MPG123_OK || laju <= 0 || kanal <= 0)
            return false;
        // 16-bit samples at the track's own rate and channels for the whole
        // track; volume 50 of 100, a linear factor applied by the decoder.
        mpg123_format_none(mpg_);
        if (mpg123_format(mpg_, laju, kanal, MPG123_ENC_SIGNED_16) != MPG123_OK ||
            mpg123_volume(mpg_, 0.5) != MPG123_OK)
            return false;
        spek_ = {PA_SAMPLE_S16NE, static_cast<std::uint32_t>(laju),
                 static_cast<std::uint8_t>(kanal)};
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
            pa_stream_set_write_callback(stream_, &PemutarMp3::DimintaTulis, this);
            pa_buffer_attr atribut;
            atribut.maxlength = static_cast<std::uint32_t>(-1);
            atribut.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(BufferUs, &spek_));
            atribut.prebuf = static_cast<std::uint32_t>(-1);
            atribut.minreq = static_cast<std::uint32_t>(pa_usec_to_bytes(IsiUs, &spek_));
            atribut.fragsize = static_cast<std::uint32_t>(-1);
            musik_.keadaan_ = Musik::Keadaan::Main;
            jalan = pa_stream_connect_playback(stream_, nullptr, &atribut, PA_STREAM_ADJUST_LATENCY,
                                               nullptr, nullptr) >= 0;
        }
        pa_threaded_mainloop_unlock(loop_);
        if (!jalan) {
            musik_.keadaan_ = Musik::Keadaan::Berhenti;
            return false;
        }
        if (TungguSampai(loop_, batasMs, [this] {
                const pa_stream_state_t k = pa_stream_get_state(stream_);
                return k == PA_STREAM_READY ? 1 : PA_STREAM_IS_GOOD(k) ? 0 : -1;
            }))
            return true;
        musik_.keadaan_ = Musik::Keadaan::Berhenti;
        return false;
    }

    void Putar() {
        pa_threaded_mainloop_lock(loop_);
        const Musik::Keadaan k = musik_.keadaan_.load();
        if (k != Musik::Keadaan::Main) {
            musik_.keadaan_ = Musik::Keadaan::Main;
            Lepas(pa_stream_cork(stream_, 0, nullptr, nullptr));
            // Space the stream asked for while it was held is filled now.
            Isi(pa_stream_writable_size(stream_));
        }
        pa_threaded_mainloop_unlock(loop_);
    }

    void Jeda() {
        pa_threaded_mainloop_lock(loop_);
        if (musik_.keadaan_.load() == Musik::Keadaan::Main) {
            musik_.keadaan_ = Musik::Keadaan::Jeda;
            Lepas(pa_stream_cork(stream_, 1, nullptr, nullptr));
        }
        pa_threaded_mainloop_unlock(loop_);
    }

    void Henti() {
        pa_threaded_mainloop_lock(loop_);
        if (musik_.keadaan_.load() != Musik::Keadaan::Berhenti) KeAwal();
        pa_threaded_mainloop_unlock(loop_);
    }

private:
    static void Lepas(pa_operation* o) {
        if (o != nullptr) pa_operation_unref(o);
    }

    // Held and emptied, the track back at its beginning.
    void KeAwal() {
        musik_.keadaan_ = Musik::Keadaan::Berhenti;
        Lepas(pa_stream_cork(stream_, 1, nullptr, nullptr));
        Lepas(pa_stream_flush(stream_, nullptr, nullptr));
        mpg123_seek(mpg_, 0, SEEK_SET);
        habis_ = false;
        dikuras_ = false;
        ditulis_ = 0;
        musik_.posisiMs_ = 0;
    }

    static void DimintaTulis(pa_stream*, size_t n, void* diri) {
        auto* p = static_cast<PemutarMp3*>(diri);
        if (p->musik_.keadaan_.load() == Musik::Keadaan::Main) p->Isi(n);
    }

    // Decodes up to `n` bytes into the stream (with the loop locked). At the
    // end of the track the stream plays out what it holds; then the player
    // is stopped, as after StopM.
    void Isi(size_t n) {
        while (n > 0 && !habis_) {
            void* tujuan = nullptr;
            size_t muat = n;
            if (pa_stream_begin_write(stream_, &tujuan, &muat) < 0 || tujuan == nullptr) return;
            size_t dapat = 0;
            const int hasil = mpg123_read(mpg_, static_cast<unsigned char*>(tujuan), muat, &dapat);
            if (hasil != MPG123_OK && hasil != MPG123_NEW_FORMAT) habis_ = true;
            if (dapat == 0) {
                pa_stream_cancel_write(stream_);
                continue;
            }
            if (pa_stream_write(stream_, tujuan, dapat, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            ditulis_ += dapat;
            musik_.posisiMs_ = static_cast<qint64>(pa_bytes_to_usec(ditulis_, &spek_) / 1000);
            n -= std::min(n, dapat);
        }
        if (habis_ && !dikuras_) {
            dikuras_ = true;
            Lepas(pa_stream_drain(stream_, &PemutarMp3::Terkuras, this));
        }
    }

    static void Terkuras(pa_stream*, int berhasil, void* diri) {
        auto* p = static_cast<PemutarMp3*>(diri);
        if (berhasil != 0 && p->habis_ && p->musik_.keadaan_.load() == Musik::Keadaan::Main)
            p->KeAwal();
    }

    Musik& musik_;
    mpg123_handle* mpg_ = nullptr;
    pa_sample_spec spek_{};
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* konteks_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::uint64_t ditulis_ = 0;
    bool habis_ = false;   // the decoder has given the whole track
    bool dikuras_ = false; // and the stream was told to play out what it holds
};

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

// On the music thread: the file, then the player where a sound server
// answers. Without one there is no output to prepare, and nothing probes
// sound hardware.
void Musik::Siapkan() {
    const QString berkas = TulisBerkasMusik(sumber_, FolderMusik());
    {
        QMutexLocker kunci(&kunci_);
        berkas_ = berkas;
    }
    constexpr int BatasMs = 3000;
    if (!berkas.isEmpty() && ServerSuaraMenjawab(BatasMs)) {
        auto* p = new PemutarMp3(*this);
        if (p->Buka(berkas, BatasMs)) {
            pemutar_ = p;
            adaPemutar_ = true;
        } else {
            delete p;
        }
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
