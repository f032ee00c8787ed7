// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound output through the desktop's sound server (PulseAudio, or
// PipeWire's PulseAudio service), on a PulseAudio main loop run by the music
// thread itself: the stream asks for sound four times a second and gets it
// decoded on the spot; pause, stop and play cork, flush and uncork it.
#include "front/musik_lagu.h"
#include "front/musik_saluran.h"
#include "front/pustaka_suara.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <cstdint>

namespace kavrisu {

namespace {

// How long a sound server may take to answer; one that takes the connection
// and stays silent longer counts as none.
constexpr int BatasServerMs = 3000;

using Keadaan = Musik::Keadaan;

// libpulse's functions; SaluranPulse::Buka checks that they could be loaded.
const FungsiPulse& Pa() {
    return *Pulse();
}

void Lepas(pa_operation* o) {
    if (o != nullptr) Pa().pa_operation_unref(o);
}

class SaluranPulse final : public Saluran {
public:
    SaluranPulse(MusikBersama& b, Lagu& lagu) : b_(b), lagu_(lagu) {}
    SaluranPulse(const SaluranPulse&) = delete;
    SaluranPulse& operator=(const SaluranPulse&) = delete;

    ~SaluranPulse() override {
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

    std::optional<Akhir> Buka() override {
        if (Pulse() == nullptr) return Akhir::TakAda;
        loop_ = Pa().pa_mainloop_new();
        if (loop_ == nullptr) return Akhir::TakAda;
        api_ = Pa().pa_mainloop_get_api(loop_);
        // A command wakes the main loop's poll().
        perintah_ =
            api_->io_new(api_, b_.bangun.Fd(), PA_IO_EVENT_INPUT, &SaluranPulse::Diperintah, this);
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
        Pa().pa_stream_set_write_callback(stream_, &SaluranPulse::DimintaTulis, this);
        pa_buffer_attr atribut;
        atribut.maxlength = static_cast<std::uint32_t>(-1);
        atribut.tlength = static_cast<std::uint32_t>(Pa().pa_usec_to_bytes(BufferUs, &spek_));
        atribut.prebuf = static_cast<std::uint32_t>(-1);
        atribut.minreq = static_cast<std::uint32_t>(Pa().pa_usec_to_bytes(IsiUs, &spek_));
        atribut.fragsize = static_cast<std::uint32_t>(-1);
        ditahan_ = b_.keadaan.load() != Keadaan::Main;
        const auto flag = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                         (ditahan_ ? PA_STREAM_START_CORKED : 0));
        if (Pa().pa_stream_connect_playback(stream_, nullptr, &atribut, flag, nullptr, nullptr) < 0)
            return Akhir::TakAda;
        for (;;) {
            if (b_.selesai) return Akhir::Selesai;
            const pa_stream_state_t k = Pa().pa_stream_get_state(stream_);
            if (k == PA_STREAM_READY) return std::nullopt;
            if (!PA_STREAM_IS_GOOD(k) || batas.hasExpired() || !Putaran(batas.remainingTime()))
                return Akhir::Hilang;
        }
    }

    void KeAwal() override {
        ditahan_ = true;
        Lepas(Pa().pa_stream_cork(stream_, 1, nullptr, nullptr));
        Lepas(Pa().pa_stream_flush(stream_, nullptr, nullptr));
        lagu_.KeAwal();
        dikuras_ = false;
    }

    void Atur(Keadaan keadaan) override {
        const bool main = keadaan == Keadaan::Main;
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

    // The stream is fed from the main loop's callbacks.
    Langkah Jalan() override {
        Langkah hasil;
        hasil.hilang = Pa().pa_context_get_state(konteks_) != PA_CONTEXT_READY ||
                       Pa().pa_stream_get_state(stream_) != PA_STREAM_READY || !Putaran(-1);
        return hasil;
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
        static_cast<SaluranPulse*>(diri)->b_.bangun.Kosongkan();
    }

    static void DimintaTulis(pa_stream*, size_t n, void* diri) {
        auto* p = static_cast<SaluranPulse*>(diri);
        if (!p->ditahan_) p->Isi(n);
    }

    // Decodes up to `n` bytes into the stream. At the end of the track the
    // stream is told to play out what it holds.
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
            Lepas(Pa().pa_stream_drain(stream_, &SaluranPulse::Terkuras, this));
        }
    }

    static void Terkuras(pa_stream*, int berhasil, void* diri) {
        auto* p = static_cast<SaluranPulse*>(diri);
        if (berhasil != 0 && p->lagu_.Habis()) p->b_.LaguTamat();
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

} // namespace

std::unique_ptr<Saluran> BuatSaluranPulse(MusikBersama& b, Lagu& lagu) {
    return std::make_unique<SaluranPulse>(b, lagu);
}

} // namespace kavrisu
