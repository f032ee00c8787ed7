// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Music-path prototype for the benchmark: a fixed GStreamer pipeline, no
// autoplugging: file -> MP3 parser -> libmpg123 decoder -> conversion ->
// volume 0.5 -> the PulseAudio sink. Built on the music thread after the
// title window's first show. Built into kavrisu-music-pipeline in place of
// musik.cpp.
#include "front/musik.h"

#include "display/tampilan.h"

#include <QFile>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <gst/gst.h>

namespace kavrisu {

namespace {
GstElement* pipa = nullptr;
}

class PemutarMp3 {};

Musik::Musik(QObject* parent) : QObject(parent) {}

Musik::~Musik() {
    if (benang_ == nullptr) return;
    benang_->wait();
}

void Musik::Mulai() {
    if (benang_ != nullptr) return;
    MuatSumberDaya();
    benang_ = QThread::create([this] { Siapkan(); });
    benang_->setParent(this);
    QTimer::singleShot(0, this, [this] { benang_->start(QThread::LowPriority); });
}

void Musik::Siapkan() {
    const QString berkas = TulisBerkasMusik(QLatin1String(SumberMusik), FolderMusik());
    {
        QMutexLocker kunci(&kunci_);
        berkas_ = berkas;
    }
    if (!berkas.isEmpty() && ServerSuaraMenjawab(3000) &&
        gst_init_check(nullptr, nullptr, nullptr)) {
        GError* galat = nullptr;
        const QByteArray jalur = QFile::encodeName(berkas).replace('"', "\\\"");
        const QByteArray teks = "filesrc location=\"" + jalur +
                                "\" ! mpegaudioparse ! mpg123audiodec ! audioconvert ! "
                                "audioresample ! volume volume=0.5 ! pulsesink";
        GstElement* p = gst_parse_launch(teks.constData(), &galat);
        if (galat != nullptr) g_error_free(galat);
        if (p != nullptr &&
            gst_element_set_state(p, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE) {
            pipa = p;
            adaPemutar_ = true;
            keadaan_ = Keadaan::Main;
        }
    }
    siap_ = true;
    emit siap();
}

QString Musik::Berkas() const {
    QMutexLocker kunci(&kunci_);
    return berkas_;
}

// Stopped is READY: the next PLAYING starts from the beginning.
void Musik::Putar() {
    if (adaPemutar_) gst_element_set_state(pipa, GST_STATE_PLAYING);
}
void Musik::Jeda() {
    if (adaPemutar_) gst_element_set_state(pipa, GST_STATE_PAUSED);
}
void Musik::Henti() {
    if (adaPemutar_) gst_element_set_state(pipa, GST_STATE_READY);
}

} // namespace kavrisu
