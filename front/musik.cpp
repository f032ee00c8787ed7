// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music thread and the window thread's side of it. The rules of playing
// are here: the commands (MusikBersama), how the thread drives an output by
// them, what it does when an output fails or is lost (Pemutar), and how the
// window thread starts it and lets it go (Musik). The thread sleeps only in
// poll(), on the output's descriptors and on an eventfd that the window
// thread rings for every command and at the end.
#include "front/musik.h"

#include "front/musik_lagu.h"
#include "front/musik_saluran.h"
#include "resources/sumber_daya.h"

#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

namespace kavrisu {

namespace {

// An output that fails: the pause between tries, and how many tries in a
// row before it counts as lost.
constexpr int JedaGagalMs = 250;
constexpr int BatasGagal = 12;
// How long the program's end waits for the thread to let go of the output.
constexpr auto BatasAkhir = std::chrono::milliseconds(50);

using Keadaan = Musik::Keadaan;

} // namespace

Lonceng::Lonceng() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Lonceng::~Lonceng() {
    if (fd_ >= 0) close(fd_);
}

void Lonceng::Bunyikan() const {
    const std::uint64_t satu = 1;
    [[maybe_unused]] const auto n = write(fd_, &satu, sizeof satu);
}

void Lonceng::Kosongkan() const {
    std::uint64_t n = 0;
    [[maybe_unused]] const auto r = read(fd_, &n, sizeof n);
}

void MusikBersama::Putar() {
    keadaan = Keadaan::Main;
    bangun.Bunyikan();
}

void MusikBersama::Jeda() {
    auto main = Keadaan::Main;
    if (keadaan.compare_exchange_strong(main, Keadaan::Jeda)) bangun.Bunyikan();
}

void MusikBersama::Henti() {
    if (keadaan.exchange(Keadaan::Berhenti) != Keadaan::Berhenti) {
        keAwal = true;
        bangun.Bunyikan();
    }
}

MusikBersama::Perintah MusikBersama::Ambil() {
    Perintah p;
    p.keAwal = keAwal.exchange(false);
    p.keadaan = keadaan.load();
    return p;
}

bool MusikBersama::MasihMain() const {
    return keadaan.load() == Keadaan::Main && !keAwal.load() && !selesai.load();
}

void MusikBersama::LaguTamat() {
    auto main = Keadaan::Main;
    if (keadaan.compare_exchange_strong(main, Keadaan::Berhenti)) keAwal = true;
}

void MusikBersama::Tunggu(int ms) const {
    pollfd fd{bangun.Fd(), POLLIN, 0};
    if (poll(&fd, 1, ms) > 0) bangun.Kosongkan();
}

namespace {

// The music thread's whole life: the file, then an output (the sound server
// where one answers, else the default sound device), played until the
// program ends. An output that goes away is opened again on the next PlayM.
class Pemutar {
public:
    Pemutar(std::shared_ptr<MusikBersama> b, QString sumber, QByteArrayList folder)
        : b_(std::move(b)), sumber_(std::move(sumber)), folder_(std::move(folder)),
          lagu_(b_->posisiMs) {}

    void Jalankan() {
        const QByteArray berkas = TulisBerkasMusik(sumber_, folder_);
        {
            const std::lock_guard kunci(b_->kunci);
            b_->berkas = berkas;
        }
        if (berkas.isEmpty() || !lagu_.Buka(berkas)) {
            b_->keadaan = Keadaan::Berhenti;
            Siap();
            return;
        }
        for (bool pertama = true; !b_->selesai; pertama = false) {
            // After the first try, a new one waits for PlayM.
            if (!pertama) {
                b_->Tunggu(-1);
                const MusikBersama::Perintah p = b_->Ambil();
                if (p.keAwal) lagu_.KeAwal();
                if (p.keadaan != Keadaan::Main) continue;
            }
            Akhir akhir = Mainkan(*BuatSaluranPulse(*b_, lagu_));
            // A server that took the connection but stays silent may also
            // sit behind ALSA's default device, which would then hang: no
            // output.
            if (akhir == Akhir::TakAda) akhir = Mainkan(*BuatSaluranAlsa(*b_, lagu_));
            b_->adaPemutar = false;
            if (pertama) Siap();
            if (akhir == Akhir::Selesai) return;
        }
    }

    // Reports the end of the start to the window thread, once.
    void Siap() {
        if (!b_->siap.exchange(true)) b_->kabar.Bunyikan();
    }

private:
    // Opens SALURAN and plays through it by the commands until the program
    // ends or the output is lost.
    Akhir Mainkan(Saluran& saluran) {
        if (const std::optional<Akhir> tertutup = saluran.Buka()) return *tertutup;
        b_->adaPemutar = true;
        Siap();
        int gagal = 0; // failed tries in a row
        while (!b_->selesai) {
            const MusikBersama::Perintah p = b_->Ambil();
            if (p.keAwal) saluran.KeAwal();
            saluran.Atur(p.keadaan);
            if (p.keadaan != Keadaan::Main) gagal = 0;
            const Langkah langkah = saluran.Jalan();
            if (langkah.hilang) return Akhir::Hilang;
            if (langkah.maju) gagal = 0;
            // An output that fails is tried again after a pause, so that one
            // failing every time is not hammered, and given up after a few
            // tries in a row.
            if (langkah.gagal) {
                if (++gagal >= BatasGagal) return Akhir::Hilang;
                b_->Tunggu(JedaGagalMs);
            }
        }
        return Akhir::Selesai;
    }

    std::shared_ptr<MusikBersama> b_;
    QString sumber_;
    QByteArrayList folder_;
    Lagu lagu_;
};

} // namespace

Musik::Musik(QObject* parent) : QObject(parent), bersama_(std::make_shared<MusikBersama>()) {
    if (bersama_->kabar.Fd() < 0) return;
    auto* kabar = new QSocketNotifier(bersama_->kabar.Fd(), QSocketNotifier::Read, this);
    connect(kabar, &QSocketNotifier::activated, this, [this, kabar] {
        bersama_->kabar.Kosongkan();
        kabar->setEnabled(false); // the start finishes once
        emit siap();
    });
}

// The thread is told to end and given an instant to let go of the output;
// one still held up in the sound libraries is left to end with the process.
Musik::~Musik() {
    {
        std::unique_lock kunci(bersama_->kunci);
        bersama_->selesai = true;
        bersama_->bangun.Bunyikan();
        if (!benang_.joinable()) return;
        if (!bersama_->cv.wait_for(kunci, BatasAkhir, [this] { return bersama_->berakhir; })) {
            benang_.detach();
            return;
        }
    }
    benang_.join();
}

void Musik::Mulai() {
    if (benang_.joinable() || bersama_->bangun.Fd() < 0) return;
    MuatSumberDaya();
    // The zero timer fires once the event loop runs, after the title
    // window's first fade step has been shown.
    QTimer::singleShot(0, this, [this] {
        if (benang_.joinable()) return;
        auto pemutar = std::make_shared<Pemutar>(bersama_, sumber_, FolderMusik());
        // A write to a pipe or socket whose reader went away fails instead
        // of killing the program: SIGPIPE is blocked on the music thread and
        // on the threads the sound libraries start from it.
        sigset_t pipa, lama;
        sigemptyset(&pipa);
        sigaddset(&pipa, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipa, &lama);
        try {
            benang_ = std::thread([pemutar, b = bersama_] {
                pthread_setname_np(pthread_self(), "musik");
                pemutar->Jalankan();
                const std::lock_guard kunci(b->kunci);
                b->berakhir = true;
                b->cv.notify_all();
            });
        } catch (const std::system_error&) {
            // No thread (the limit of processes reached): no file, no music;
            // the start is over and the game goes on silently.
            bersama_->keadaan = Keadaan::Berhenti;
            pemutar->Siap();
        }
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
    return bersama_->posisiMs.load();
}

void Musik::Putar() {
    bersama_->Putar();
}
void Musik::Jeda() {
    bersama_->Jeda();
}
void Musik::Henti() {
    bersama_->Henti();
}

} // namespace kavrisu
