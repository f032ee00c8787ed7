// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/musik.h"

#include "display/tampilan.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <cstring>

namespace kavrisu {

namespace {

QtMessageHandler penanganSebelumnya = nullptr;

bool PesanMultimedia(const QMessageLogContext& konteks, const QString& pesan) {
    const char* kategori = konteks.category != nullptr ? konteks.category : "";
    if (std::strncmp(kategori, "qt.multimedia", 13) == 0) return true;
    // Qt's PulseAudio client writes these in the default category.
    return std::strcmp(kategori, "default") == 0 &&
           pesan.startsWith(QLatin1String("PulseAudioService:"));
}

void SaringPesan(QtMsgType jenis, const QMessageLogContext& konteks, const QString& pesan) {
    if (PesanMultimedia(konteks, pesan)) return;
    if (penanganSebelumnya != nullptr)
        penanganSebelumnya(jenis, konteks, pesan);
    else
        qt_message_output(jenis, konteks, pesan);
}

// The GStreamer elements Qt's GStreamer backend builds its playback pipeline
// from (it crashes when one of them is missing), then what an MP3 file needs:
// the type finder, ID3 tags and the parser.
constexpr const char* ElemenWajib[] = {
    // core
    "queue", "tee", "identity", "capsfilter", "fakesink", "typefind",
    // base
    "uridecodebin", "decodebin", "audioconvert", "audioresample", "volume", "videoconvert",
    "videoscale", "audio/mpeg",
    // good
    "autoaudiosink", "id3demux", "mpegaudioparse"};
// Any one of these decodes MP3.
constexpr const char* DekoderMp3[] = {"mpg123audiodec", "avdec_mp3", "mad"};

// Asks GStreamer's plug-in registry through the library Qt's backend loads
// itself, so that no build-time dependency is needed.
bool ElemenGStreamerLengkap() {
    QLibrary gst(QStringLiteral("gstreamer-1.0"), 0);
    if (!gst.load()) return false;
    using FnInit = int (*)(int*, char***, void**);
    using FnRegistri = void* (*)();
    using FnCari = void* (*)(void*, const char*);
    using FnLepas = void (*)(void*);
    const auto init = reinterpret_cast<FnInit>(gst.resolve("gst_init_check"));
    const auto registri = reinterpret_cast<FnRegistri>(gst.resolve("gst_registry_get"));
    const auto cari = reinterpret_cast<FnCari>(gst.resolve("gst_registry_lookup_feature"));
    const auto lepas = reinterpret_cast<FnLepas>(gst.resolve("gst_object_unref"));
    if (init == nullptr || registri == nullptr || cari == nullptr || lepas == nullptr) return false;
    if (init(nullptr, nullptr, nullptr) == 0) return false;
    void* reg = registri();
    if (reg == nullptr) return false;
    const auto ada = [&](const char* nama) {
        void* fitur = cari(reg, nama);
        if (fitur == nullptr) return false;
        lepas(fitur);
        return true;
    };
    for (const char* nama : ElemenWajib)
        if (!ada(nama)) return false;
    for (const char* nama : DekoderMp3)
        if (ada(nama)) return true;
    return false;
}

// False only when a PulseAudio server takes the connection and then does not
// answer within a few seconds. Creating the player would then hang: Qt lists
// the audio devices, and GStreamer's device provider waits for that server
// without a time limit. No server at all, or no client library, is fine: the
// player then falls back on its own.
bool ServerSuaraTidakMacet() {
    QLibrary pulse(QStringLiteral("pulse"), 0);
    if (!pulse.load()) return true;
    using FnLoopBaru = void* (*)();
    using FnApi = void* (*)(void*);
    using FnKonteksBaru = void* (*)(void*, const char*);
    using FnSambung = int (*)(void*, const char*, int, const void*);
    using FnKeadaan = int (*)(const void*);
    using FnSiapkan = int (*)(void*, int);
    using FnTunggu = int (*)(void*);
    using FnJalankan = int (*)(void*);
    using FnLepas = void (*)(void*);
    const auto loopBaru = reinterpret_cast<FnLoopBaru>(pulse.resolve("pa_mainloop_new"));
    const auto api = reinterpret_cast<FnApi>(pulse.resolve("pa_mainloop_get_api"));
    const auto konteksBaru = reinterpret_cast<FnKonteksBaru>(pulse.resolve("pa_context_new"));
    const auto sambung = reinterpret_cast<FnSambung>(pulse.resolve("pa_context_connect"));
    const auto keadaan = reinterpret_cast<FnKeadaan>(pulse.resolve("pa_context_get_state"));
    const auto siapkan = reinterpret_cast<FnSiapkan>(pulse.resolve("pa_mainloop_prepare"));
    const auto tunggu = reinterpret_cast<FnTunggu>(pulse.resolve("pa_mainloop_poll"));
    const auto jalankan = reinterpret_cast<FnJalankan>(pulse.resolve("pa_mainloop_dispatch"));
    const auto putus = reinterpret_cast<FnLepas>(pulse.resolve("pa_context_disconnect"));
    const auto lepasKonteks = reinterpret_cast<FnLepas>(pulse.resolve("pa_context_unref"));
    const auto lepasLoop = reinterpret_cast<FnLepas>(pulse.resolve("pa_mainloop_free"));
    if (!loopBaru || !api || !konteksBaru || !sambung || !keadaan || !siapkan || !tunggu ||
        !jalankan || !putus || !lepasKonteks || !lepasLoop)
        return true;

    constexpr int TanpaAutospawn = 1; // PA_CONTEXT_NOAUTOSPAWN
    constexpr int Siap = 4;           // PA_CONTEXT_READY; 5 and 6 are failed and ended
    void* loop = loopBaru();
    if (loop == nullptr) return true;
    void* konteks = konteksBaru(api(loop), "Kavrisu Classic");
    bool menjawab = true;
    if (konteks != nullptr) {
        if (sambung(konteks, nullptr, TanpaAutospawn, nullptr) >= 0) {
            QDeadlineTimer batas(3000);
            int k = keadaan(konteks);
            // Sleeps in poll() between the client's events, 50 ms at most.
            while (k < Siap && !batas.hasExpired()) {
                if (siapkan(loop, 50000) < 0 || tunggu(loop) < 0 || jalankan(loop) < 0) break;
                k = keadaan(konteks);
            }
            menjawab = k >= Siap;
            putus(konteks);
        }
        lepasKonteks(konteks);
    }
    lepasLoop(loop);
    return menjawab;
}

// Qt's GStreamer media plug-in; the only backend used here (see Musik::Mulai).
bool BackendGStreamerAda() {
    const QStringList folder = QCoreApplication::libraryPaths();
    for (const QString& f : folder) {
        if (QFileInfo::exists(f + QStringLiteral("/multimedia/libgstreamermediaplugin.so")))
            return true;
    }
    return false;
}

} // namespace

void DiamkanPesanMultimedia() {
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia.*=false"));
    penanganSebelumnya = qInstallMessageHandler(SaringPesan);
}

QStringList FolderMusik() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

QString TulisBerkasMusik(const QString& sumber, const QStringList& folderCalon) {
    QFile asal(sumber);
    if (!asal.open(QIODevice::ReadOnly)) return {};
    const QByteArray isi = asal.readAll();
    if (asal.error() != QFileDevice::NoError) return {};

    for (const QString& folder : folderCalon) {
        if (folder.isEmpty() || !QDir().mkpath(folder)) continue;
        const QString jalur = QDir(folder).filePath(QLatin1String(NamaBerkasMusik));
        const QFileInfo lama(jalur);
        if (lama.exists()) {
            if (!lama.isFile()) continue; // a folder of that name is not ours to remove
            QFile::setPermissions(jalur, QFile::permissions(jalur) | QFileDevice::ReadOwner |
                                             QFileDevice::WriteOwner);
        }
        // Written beside and then renamed over the old copy: an interrupted
        // write never leaves half a track, and a copy another run of the
        // program is still playing stays whole.
        QSaveFile baru(jalur);
        if (!baru.open(QIODevice::WriteOnly)) continue;
        if (baru.write(isi) != isi.size()) {
            baru.cancelWriting();
            continue;
        }
        if (baru.commit()) return jalur;
    }
    return {};
}

bool PemutarTersedia() {
    static const bool tersedia = BackendGStreamerAda() && ElemenGStreamerLengkap();
    return tersedia;
}

Musik::Musik(QObject* parent) : QObject(parent) {}

void Musik::Mulai() {
    MuatSumberDaya();
    berkas_ = TulisBerkasMusik(QLatin1String(SumberMusik), FolderMusik());
    if (berkas_.isEmpty() || pemutar_ != nullptr) return;
    // Qt chooses its media backend once, from this variable. The GStreamer one
    // is the one checked above; the FFmpeg one of this Qt version crashes when
    // no audio device is present.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    if (!PemutarTersedia() || !ServerSuaraTidakMacet()) return;

    // The player's fixed settings: volume 50 of 100, not muted, one play.
    pemutar_ = new QMediaPlayer(this);
    keluaran_ = new QAudioOutput(this);
    keluaran_->setVolume(0.5f);
    keluaran_->setMuted(false);
    pemutar_->setAudioOutput(keluaran_);
    pemutar_->setLoops(1);
    pemutar_->setPlaybackRate(1.0);
    // Setting the source and playing at once stands for the design's
    // auto-start followed by its (then idle) play command.
    pemutar_->setSource(QUrl::fromLocalFile(berkas_));
    pemutar_->play();
}

void Musik::Putar() {
    if (pemutar_ != nullptr) pemutar_->play();
}

void Musik::Jeda() {
    if (pemutar_ != nullptr) pemutar_->pause();
}

void Musik::Henti() {
    if (pemutar_ != nullptr) pemutar_->stop();
}

} // namespace kavrisu
