// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The player: libmpg123 decodes the track into Qt's audio sink on a thread
// of its own.
#include "musik.h"

#include "tampilan.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <mpg123.h>

namespace kavrisu {

namespace {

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
