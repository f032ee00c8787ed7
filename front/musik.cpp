// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "musik.h"

#include "tampilan.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <mpg123.h>
#include <pulse/pulseaudio.h>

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

// Bytes of 16-bit samples the output is handed per millisecond, for the
// position; set when the track is opened.
qint64 BytePerMs(long laju, int kanal) {
    return static_cast<qint64>(laju) * kanal * 2 / 1000;
}

} // namespace

// The player on the music thread: libmpg123 decodes the file as the audio
// sink pulls, so only a few periods of samples are ever in memory.
class PemutarMp3 : public QIODevice {
    Q_OBJECT
public:
    explicit PemutarMp3(Musik& musik) : musik_(musik) {}

    ~PemutarMp3() override {
        if (sink_ != nullptr) {
            sink_->stop();
            delete sink_;
        }
        if (mpg_ != nullptr) {
            mpg123_close(mpg_);
            mpg123_delete(mpg_);
        }
    }

    // Opens the track and the default output; false when either fails.
    bool Buka(const QString& berkas) {
        int galat = MPG123_OK;
        mpg_ = mpg123_new(nullptr, &galat);
        if (mpg_ == nullptr) return false;
        mpg123_param(mpg_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        long laju = 0;
        int kanal = 0, sandi = 0;
        if (mpg123_open(mpg_, QFile::encodeName(berkas).constData()) != MPG123_OK ||
            mpg123_getformat(mpg_, &laju, &kanal, &sandi) != MPG123_OK)
            return false;
        // 16-bit samples at the track's own rate and channels, kept for the
        // whole track.
        mpg123_format_none(mpg_);
        if (mpg123_format(mpg_, laju, kanal, MPG123_ENC_SIGNED_16) != MPG123_OK) return false;

        const QAudioDevice keluaran = QMediaDevices::defaultAudioOutput();
        if (keluaran.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(static_cast<int>(laju));
        format.setChannelCount(kanal);
        format.setSampleFormat(QAudioFormat::Int16);
        bytePerMs_ = BytePerMs(laju, kanal);
        if (bytePerMs_ <= 0) return false;
        sink_ = new QAudioSink(keluaran, format);
        sink_->setVolume(0.5); // volume 50 of 100
        connect(sink_, &QAudioSink::stateChanged, this, &PemutarMp3::KeadaanSink);
        open(QIODevice::ReadOnly);
        return true;
    }

    void Putar() {
        switch (musik_.keadaan_.load()) {
        case Musik::Keadaan::Main:
            return;
        case Musik::Keadaan::Jeda:
            musik_.keadaan_ = Musik::Keadaan::Main;
            sink_->resume();
            return;
        case Musik::Keadaan::Berhenti:
            KeAwal();
            musik_.keadaan_ = Musik::Keadaan::Main;
            sink_->start(this);
            return;
        }
    }

    void Jeda() {
        if (musik_.keadaan_.load() != Musik::Keadaan::Main) return;
        musik_.keadaan_ = Musik::Keadaan::Jeda;
        sink_->suspend();
    }

    void Henti() {
        if (musik_.keadaan_.load() == Musik::Keadaan::Berhenti) return;
        musik_.keadaan_ = Musik::Keadaan::Berhenti;
        sink_->stop();
        KeAwal();
    }

protected:
    qint64 readData(char* data, qint64 maks) override {
        if (habis_ || maks <= 0) return 0;
        size_t dapat = 0;
        const int hasil = mpg123_read(mpg_, reinterpret_cast<unsigned char*>(data),
                                      static_cast<size_t>(maks), &dapat);
        if (hasil != MPG123_OK && hasil != MPG123_NEW_FORMAT) habis_ = true;
        terbaca_ += static_cast<qint64>(dapat);
        musik_.posisiMs_ = terbaca_ / bytePerMs_;
        return static_cast<qint64>(dapat);
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return habis_; }
    qint64 bytesAvailable() const override {
        return habis_ ? QIODevice::bytesAvailable() : QIODevice::bytesAvailable() + (1 << 16);
    }

private:
    void KeAwal() {
        mpg123_seek(mpg_, 0, SEEK_SET);
        habis_ = false;
        terbaca_ = 0;
        musik_.posisiMs_ = 0;
    }

    // The sink goes idle when the track has run out: played once, stopped.
    void KeadaanSink(QAudio::State s) {
        if (s == QAudio::IdleState && habis_ && musik_.keadaan_.load() == Musik::Keadaan::Main) {
            musik_.keadaan_ = Musik::Keadaan::Berhenti;
            sink_->stop();
        }
    }

    Musik& musik_;
    mpg123_handle* mpg_ = nullptr;
    QAudioSink* sink_ = nullptr;
    qint64 bytePerMs_ = 0;
    qint64 terbaca_ = 0;
    bool habis_ = false;
};

namespace {} // namespace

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

bool ServerSuaraMenjawab(int batasMs) {
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) return false;
    pa_context* konteks = pa_context_new(pa_mainloop_get_api(loop), "Kavrisu Classic");
    bool menjawab = false;
    if (konteks != nullptr) {
        // No autospawn: a server is used only when the desktop runs one.
        if (pa_context_connect(konteks, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
            QDeadlineTimer batas(batasMs);
            pa_context_state_t k = pa_context_get_state(konteks);
            // Sleeps in poll() between the client's events, 50 ms at most.
            while (PA_CONTEXT_IS_GOOD(k) && k != PA_CONTEXT_READY && !batas.hasExpired()) {
                if (pa_mainloop_prepare(loop, 50000) < 0 || pa_mainloop_poll(loop) < 0 ||
                    pa_mainloop_dispatch(loop) < 0)
                    break;
                k = pa_context_get_state(konteks);
            }
            menjawab = k == PA_CONTEXT_READY;
            pa_context_disconnect(konteks);
        }
        pa_context_unref(konteks);
    }
    pa_mainloop_free(loop);
    return menjawab;
}

Musik::Musik(QObject* parent) : QObject(parent) {}

Musik::~Musik() {
    if (benang_ == nullptr) return;
    benang_->quit();
    benang_->wait();
}

void Musik::Mulai() {
    if (benang_ != nullptr) return;
    MuatSumberDaya();
    benang_ = new QThread(this);
    benang_->setObjectName(QStringLiteral("musik"));
    // The zero timer fires once the event loop runs, after the title
    // window's first fade step has been shown.
    QTimer::singleShot(0, this, [this] {
        QObject* awal = new QObject;
        awal->moveToThread(benang_);
        connect(benang_, &QThread::started, awal, [this, awal] {
            awal->deleteLater();
            Siapkan();
        });
        benang_->start(QThread::LowPriority);
    });
}

void Musik::Siapkan() {
    const QString berkas = TulisBerkasMusik(QLatin1String(SumberMusik), FolderMusik());
    {
        QMutexLocker kunci(&kunci_);
        berkas_ = berkas;
    }
    // The player only where a sound server answers: without one there is no
    // output to prepare, and nothing probes sound hardware.
    if (!berkas.isEmpty() && ServerSuaraMenjawab(3000)) {
        auto* p = new PemutarMp3(*this);
        connect(benang_, &QThread::finished, p, &QObject::deleteLater);
        if (p->Buka(berkas)) {
            p->Putar();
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
    if (PemutarMp3* p = pemutar_.load()) QMetaObject::invokeMethod(p, [p] { p->Putar(); });
}

void Musik::Jeda() {
    if (PemutarMp3* p = pemutar_.load()) QMetaObject::invokeMethod(p, [p] { p->Jeda(); });
}

void Musik::Henti() {
    if (PemutarMp3* p = pemutar_.load()) QMetaObject::invokeMethod(p, [p] { p->Henti(); });
}

} // namespace kavrisu

#include "musik.moc"
