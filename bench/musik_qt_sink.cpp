// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Music-path prototype for the benchmark: libmpg123 decoding into Qt's own
// audio sink (QAudioSink, which reaches PulseAudio only in Qt 6.4) on the
// music thread. Built into kavrisu-music-qt-sink in place of musik.cpp.
#include "front/musik.h"

#include "display/tampilan.h"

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

// The output's buffer, and how often it is topped up. Pause and stop act at
// once all the same (the stream is corked or dropped with what it holds).
constexpr qint64 BufferMs = 1000;
constexpr int IsiMs = 250;

// Bytes of 16-bit samples per millisecond of sound.
qint64 BytePerMs(long laju, int kanal) {
    return static_cast<qint64>(laju) * kanal * 2 / 1000;
}

} // namespace

// The player on the music thread: libmpg123 decodes the track a quarter of a
// second at a time into the audio sink's buffer, so only that much sound is
// ever in memory and the thread wakes four times a second.
class PemutarMp3 : public QObject {
    Q_OBJECT
public:
    explicit PemutarMp3(Musik& musik) : musik_(musik) {
        isi_.setInterval(IsiMs);
        isi_.setTimerType(Qt::CoarseTimer);
        connect(&isi_, &QTimer::timeout, this, &PemutarMp3::Isi);
    }

    ~PemutarMp3() override {
        if (sink_ != nullptr) {
            sink_->reset();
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
        // whole track; volume 50 of 100, applied by the decoder (linear, as
        // the sink would, without a second pass over the samples).
        mpg123_format_none(mpg_);
        if (mpg123_format(mpg_, laju, kanal, MPG123_ENC_SIGNED_16) != MPG123_OK ||
            mpg123_volume(mpg_, 0.5) != MPG123_OK)
            return false;

        const QAudioDevice keluaran = QMediaDevices::defaultAudioOutput();
        if (keluaran.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(static_cast<int>(laju));
        format.setChannelCount(kanal);
        format.setSampleFormat(QAudioFormat::Int16);
        bytePerMs_ = BytePerMs(laju, kanal);
        if (bytePerMs_ <= 0) return false;
        sink_ = new QAudioSink(keluaran, format);
        sink_->setBufferSize(static_cast<qsizetype>(bytePerMs_ * BufferMs));
        connect(sink_, &QAudioSink::stateChanged, this, &PemutarMp3::KeadaanSink);
        return true;
    }

    void Putar() {
        switch (musik_.keadaan_.load()) {
        case Musik::Keadaan::Main:
            return;
        case Musik::Keadaan::Jeda:
            musik_.keadaan_ = Musik::Keadaan::Main;
            sink_->resume();
            break;
        case Musik::Keadaan::Berhenti:
            KeAwal();
            keluaran_ = sink_->start();
            if (keluaran_ == nullptr) return;
            musik_.keadaan_ = Musik::Keadaan::Main;
            break;
        }
        Isi();
        isi_.start();
    }

    void Jeda() {
        if (musik_.keadaan_.load() != Musik::Keadaan::Main) return;
        musik_.keadaan_ = Musik::Keadaan::Jeda;
        isi_.stop();
        sink_->suspend();
    }

    void Henti() {
        if (musik_.keadaan_.load() == Musik::Keadaan::Berhenti) return;
        musik_.keadaan_ = Musik::Keadaan::Berhenti;
        isi_.stop();
        sink_->reset(); // drops what the output still holds
        keluaran_ = nullptr;
        KeAwal();
    }

private:
    // Decodes as much as the output takes.
    void Isi() {
        if (keluaran_ == nullptr || musik_.keadaan_.load() != Musik::Keadaan::Main) return;
        qsizetype bebas = sink_->bytesFree();
        while (bebas > 0 && !habis_) {
            penampung_.resize(bebas);
            size_t dapat = 0;
            const int hasil = mpg123_read(mpg_, reinterpret_cast<unsigned char*>(penampung_.data()),
                                          static_cast<size_t>(bebas), &dapat);
            if (hasil != MPG123_OK && hasil != MPG123_NEW_FORMAT) habis_ = true;
            if (dapat == 0) continue;
            const qint64 ditulis =
                keluaran_->write(penampung_.constData(), static_cast<qint64>(dapat));
            if (ditulis <= 0) break;
            // Samples the output did not take are dropped rather than kept:
            // with the free space asked first this does not happen.
            terbaca_ += static_cast<qint64>(dapat);
            musik_.posisiMs_ = terbaca_ / bytePerMs_;
            bebas -= static_cast<qsizetype>(dapat);
        }
        if (habis_) isi_.stop(); // the output plays what it holds, then goes idle
    }

    void KeAwal() {
        mpg123_seek(mpg_, 0, SEEK_SET);
        habis_ = false;
        terbaca_ = 0;
        musik_.posisiMs_ = 0;
    }

    // The output runs dry only at the end of the track: played once, stopped.
    void KeadaanSink(QAudio::State s) {
        if (s == QAudio::IdleState && habis_ && musik_.keadaan_.load() == Musik::Keadaan::Main) {
            musik_.keadaan_ = Musik::Keadaan::Berhenti;
            sink_->reset();
            keluaran_ = nullptr;
        }
    }

    Musik& musik_;
    mpg123_handle* mpg_ = nullptr;
    QAudioSink* sink_ = nullptr;
    QIODevice* keluaran_ = nullptr; // the sink's input while it plays
    QTimer isi_;
    QByteArray penampung_;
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

#include "musik_qt_sink.moc"
