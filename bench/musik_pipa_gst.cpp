// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Music-path prototype for the benchmark: a fixed GStreamer pipeline, no
// autoplugging: file -> MP3 parser -> libmpg123 decoder -> conversion ->
// volume 0.5 -> the PulseAudio sink with a one-second buffer, or ALSA's sink
// where the PulseAudio sink cannot start. Built on a thread of its own after
// the title window's first show, which is never waited for at the end.
// Commands given before the pipeline is ready are kept; an error on the bus
// (a server or device gone) takes the pipeline down, and PlayM builds it
// again. Built into kavrisu-music-pipeline in place of musik.cpp.
#include "front/musik.h"

#include "resources/sumber_daya.h"

#include <QFile>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <gst/gst.h>
#include <mutex>
#include <pthread.h>

namespace kavrisu {

struct MusikBersama {
    std::mutex kunci;
    QByteArray berkas;
    GstElement* pipa = nullptr; // under kunci
    std::atomic<Musik::Keadaan> keadaan{Musik::Keadaan::Main};
    std::atomic<bool> siap{false};
    std::atomic<bool> adaPemutar{false};
};

namespace {

GstElement* BuatPipa(const QByteArray& berkas, const char* sink) {
    const QByteArray jalur = QByteArray(berkas).replace('"', "\\\"");
    const QByteArray teks = "filesrc location=\"" + jalur +
                            "\" ! mpegaudioparse ! mpg123audiodec ! audioconvert ! "
                            "audioresample ! volume volume=0.5 ! " +
                            sink + " buffer-time=1000000 latency-time=250000";
    GError* galat = nullptr;
    GstElement* p = gst_parse_launch(teks.constData(), &galat);
    if (galat != nullptr) g_error_free(galat);
    return p;
}

GstState Tujuan(Musik::Keadaan k) {
    return k == Musik::Keadaan::Main   ? GST_STATE_PLAYING
           : k == Musik::Keadaan::Jeda ? GST_STATE_PAUSED
                                       : GST_STATE_READY;
}

// Builds a pipeline to the first sink that starts, in the state asked for.
bool Bangun(MusikBersama& b) {
    for (const char* sink : {"pulsesink", "alsasink"}) {
        GstElement* p = BuatPipa(b.berkas, sink);
        if (p == nullptr) continue;
        if (gst_element_set_state(p, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
            gst_element_get_state(p, nullptr, nullptr, 3 * GST_SECOND) ==
                GST_STATE_CHANGE_SUCCESS) {
            const std::lock_guard kunci(b.kunci);
            b.pipa = p;
            gst_element_set_state(p, Tujuan(b.keadaan.load()));
            b.adaPemutar = true;
            return true;
        }
        gst_element_set_state(p, GST_STATE_NULL);
        gst_object_unref(p);
    }
    return false;
}

void Turunkan(MusikBersama& b) {
    const std::lock_guard kunci(b.kunci);
    if (b.pipa == nullptr) return;
    gst_element_set_state(b.pipa, GST_STATE_NULL);
    gst_object_unref(b.pipa);
    b.pipa = nullptr;
    b.adaPemutar = false;
}

} // namespace

Musik::Musik(QObject* parent) : QObject(parent), bersama_(std::make_shared<MusikBersama>()) {}

Musik::~Musik() {
    if (benang_.joinable()) benang_.detach();
}

void Musik::Mulai() {
    if (benang_.joinable()) return;
    MuatSumberDaya();
    QTimer::singleShot(0, this, [this] {
        auto b = bersama_;
        const QByteArrayList folder = FolderMusik();
        sigset_t pipa, lama;
        sigemptyset(&pipa);
        sigaddset(&pipa, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipa, &lama);
        benang_ = std::thread([b, folder, this] {
            const QByteArray berkas = TulisBerkasMusik(QLatin1String(SumberMusik), folder);
            {
                const std::lock_guard kunci(b->kunci);
                b->berkas = berkas;
            }
            if (!berkas.isEmpty() && gst_init_check(nullptr, nullptr, nullptr)) Bangun(*b);
            b->siap = true;
            QMetaObject::invokeMethod(
                this, [this] { emit siap(); }, Qt::QueuedConnection);
            // Errors on the bus (the output gone) take the pipeline down; at
            // the end of the track the player stops.
            for (;;) {
                GstElement* p = nullptr;
                {
                    const std::lock_guard kunci(b->kunci);
                    if (b->pipa != nullptr) p = GST_ELEMENT(gst_object_ref(b->pipa));
                }
                if (p == nullptr) {
                    g_usleep(100000);
                    continue;
                }
                GstBus* bus = gst_element_get_bus(p);
                GstMessage* m = gst_bus_timed_pop_filtered(
                    bus, 100 * GST_MSECOND,
                    static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
                if (m != nullptr) {
                    if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS) {
                        b->keadaan = Keadaan::Berhenti;
                        gst_element_set_state(p, GST_STATE_READY);
                    } else {
                        Turunkan(*b);
                    }
                    gst_message_unref(m);
                }
                gst_object_unref(bus);
                gst_object_unref(p);
            }
        });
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
    return 0;
}

// Stopped is READY: the next PLAYING starts from the beginning. Without a
// pipeline (lost, or not yet built) PlayM builds one on a thread of its own.
void Musik::Putar() {
    bersama_->keadaan = Keadaan::Main;
    const std::lock_guard kunci(bersama_->kunci);
    if (bersama_->pipa != nullptr) {
        gst_element_set_state(bersama_->pipa, GST_STATE_PLAYING);
    } else if (bersama_->siap && !bersama_->berkas.isEmpty()) {
        std::thread([b = bersama_] { Bangun(*b); }).detach();
    }
}
void Musik::Jeda() {
    auto main = Keadaan::Main;
    if (!bersama_->keadaan.compare_exchange_strong(main, Keadaan::Jeda)) return;
    const std::lock_guard kunci(bersama_->kunci);
    if (bersama_->pipa != nullptr) gst_element_set_state(bersama_->pipa, GST_STATE_PAUSED);
}
void Musik::Henti() {
    bersama_->keadaan = Keadaan::Berhenti;
    const std::lock_guard kunci(bersama_->kunci);
    if (bersama_->pipa != nullptr) gst_element_set_state(bersama_->pipa, GST_STATE_READY);
}

} // namespace kavrisu
