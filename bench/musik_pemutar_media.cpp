// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Music-path prototype for the benchmark: Qt's media player (QMediaPlayer +
// QAudioOutput on the GStreamer backend, which picks its decoder and output
// itself), made on the window thread by a zero timer after the title
// window's first show. Built into kavrisu-music-player in place of musik.cpp.
#include "front/musik.h"

#include "display/tampilan.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace kavrisu {

namespace {
QMediaPlayer* pemain = nullptr;
}

class PemutarMp3 {};

Musik::Musik(QObject* parent) : QObject(parent) {}
Musik::~Musik() = default;

void Musik::Mulai() {
    MuatSumberDaya();
    QTimer::singleShot(0, this, [this] { Siapkan(); });
}

void Musik::Siapkan() {
    berkas_ = TulisBerkasMusik(QLatin1String(SumberMusik), FolderMusik());
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (!berkas_.isEmpty() && ServerSuaraMenjawab(3000)) {
        pemain = new QMediaPlayer(this);
        auto* keluaran = new QAudioOutput(this);
        keluaran->setVolume(0.5f);
        pemain->setAudioOutput(keluaran);
        pemain->setSource(QUrl::fromLocalFile(berkas_));
        pemain->play();
        adaPemutar_ = true;
        keadaan_ = Keadaan::Main;
    }
    siap_ = true;
    emit siap();
}

QString Musik::Berkas() const {
    return berkas_;
}

void Musik::Putar() {
    if (pemain != nullptr) pemain->play();
}
void Musik::Jeda() {
    if (pemain != nullptr) pemain->pause();
}
void Musik::Henti() {
    if (pemain != nullptr) pemain->stop();
}

} // namespace kavrisu
