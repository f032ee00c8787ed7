// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music: the file written beside the program, playback through a
// private sound server (with a sink that discards the sound) and through an
// ALSA device that writes the samples into a pipe, driven by PlayM, PauseM
// and StopM, the start where no thread can be started, and the program's
// start where the file cannot be written or there is no sound output (run
// as a child copy of this program in a folder of its own).
#include <QApplication>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "display/main_window.h"
#include "front/depan.h"
#include "front/jendela_program.h"
#include "front/musik.h"
#include "front/pustaka_suara.h"

using kavrisu::Depan;
using kavrisu::GambarKlik;

namespace {

QByteArray IsiLagu() {
    QFile f{QLatin1String(kavrisu::SumberMusik)};
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The contents of the file at the path JALUR (the system's bytes, which
// need not be UTF-8).
QByteArray IsiBerkas(const QByteArray& jalur) {
    QByteArray isi;
    const int fd = ::open(jalur.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return isi;
    char buf[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) isi.append(buf, n);
    ::close(fd);
    return isi;
}
QByteArray IsiBerkas(const QString& jalur) {
    return IsiBerkas(QFile::encodeName(jalur));
}

bool Ada(const QByteArray& jalur) {
    struct stat info {};
    return ::lstat(jalur.constData(), &info) == 0;
}

// The names in the folder JALUR, as bytes.
QByteArrayList IsiFolder(const QByteArray& jalur) {
    QByteArrayList nama;
    if (DIR* d = ::opendir(jalur.constData())) {
        while (const dirent* e = ::readdir(d))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0) nama << e->d_name;
        ::closedir(d);
    }
    std::sort(nama.begin(), nama.end());
    return nama;
}

// A scratch folder removed by bytes at the end (QTemporaryDir cannot remove
// names that are not UTF-8).
class FolderSementara {
public:
    FolderSementara() : tmp_(QDir::tempPath() + QStringLiteral("/kavrisu-XXXXXX")) {
        tmp_.setAutoRemove(false);
    }
    FolderSementara(const FolderSementara&) = delete;
    FolderSementara& operator=(const FolderSementara&) = delete;
    ~FolderSementara() {
        if (!tmp_.isValid()) return;
        ::nftw(
            Jalur().constData(),
            [](const char* j, const struct stat*, int, FTW*) { return ::remove(j) == 0 ? 0 : 0; },
            16, FTW_DEPTH | FTW_PHYS);
    }
    bool isValid() const { return tmp_.isValid(); }
    QByteArray Jalur() const { return QFile::encodeName(tmp_.path()); }
    QString filePath(const QString& nama) const { return tmp_.filePath(nama); }

private:
    QTemporaryDir tmp_;
};

// The loudest sample of 16-bit sound.
int Puncak(const QByteArray& pcm) {
    int puncak = 0;
    for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
        const auto s =
            static_cast<qint16>(static_cast<quint8>(pcm[i]) | static_cast<quint8>(pcm[i + 1]) << 8);
        puncak = std::max(puncak, std::abs(int(s)));
    }
    return puncak;
}

// An ALSA configuration whose default device writes the raw samples to `ke`.
QByteArray KonfigAlsaBerkas(const QString& ke) {
    return "pcm.!default {\n type file\n slave.pcm { type null }\n file \"" + ke.toUtf8() +
           "\"\n format raw\n}\n";
}

bool TulisSampah(const QString& jalur) {
    QFile f(jalur);
    return f.open(QIODevice::WriteOnly) && f.write("bukan lagu") == 10;
}

// Clicks the title window's music control NAMA (PlayM, PauseM, StopM).
void KlikMusik(Depan& d, const char* nama) {
    auto* g = d.findChild<GambarKlik*>(QLatin1String(nama));
    QVERIFY(g != nullptr);
    QTest::mouseClick(g, Qt::LeftButton);
}

// While it lives, this process cannot start a thread: the limit of
// processes of its real user is one. The limit binds every user but root;
// as root the process meanwhile runs as a user id no other process has,
// keeping root as its saved id to return to.
class TanpaBenangBaru {
public:
    TanpaBenangBaru() {
        if (::getrlimit(RLIMIT_NPROC, &lama_) != 0) return;
        rlimit satu = lama_;
        satu.rlim_cur = 1;
        if (::setrlimit(RLIMIT_NPROC, &satu) != 0) return;
        terbatas_ = true;
        if (::geteuid() == 0) {
            const auto pengguna =
                static_cast<uid_t>(200000 + QRandomGenerator::global()->bounded(100000));
            if (::setresuid(pengguna, pengguna, 0) != 0) return;
            menyamar_ = true;
        }
        try {
            std::thread([] {}).join();
        } catch (const std::system_error&) {
            berlaku_ = true;
        }
    }
    TanpaBenangBaru(const TanpaBenangBaru&) = delete;
    TanpaBenangBaru& operator=(const TanpaBenangBaru&) = delete;
    ~TanpaBenangBaru() {
        if (menyamar_) (void)::setresuid(0, 0, 0);
        if (terbatas_) ::setrlimit(RLIMIT_NPROC, &lama_);
    }
    // Whether a thread was really refused.
    bool Berlaku() const { return berlaku_; }

private:
    rlimit lama_{};
    bool terbatas_ = false;
    bool menyamar_ = false;
    bool berlaku_ = false;
};

// The child: the program's windows as main() connects them, reporting what
// became of the music into the file named by argv[2], then ending through
// the title window's fade-out.
int JalankanAnak(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavrisuProject"));
    const QString laporan = QString::fromLocal8Bit(argv[2]);

    kavrisu::JendelaProgram jendela;
    Depan& depan = jendela.JendelaDepan();
    jendela.Muat();

    QElapsedTimer jam;
    jam.start();
    bool sudahMulai = false;
    QTimer periksa;
    QObject::connect(&periksa, &QTimer::timeout, [&] {
        if (depan.Fade().NilaiTransp() < 255) return;
        if (!sudahMulai) {
            sudahMulai = true;
            depan.findChild<QAbstractButton*>(QStringLiteral("Mulai"))->click();
        }
        const kavrisu::Musik& m = depan.Lagu();
        if (!m.Siap() && jam.elapsed() < 30000) return;
        const bool maju = m.AdaPemutar() && m.Posisi() > 300;
        if (m.AdaPemutar() && !maju && jam.elapsed() < 30000) return;
        periksa.stop();
        QFile f(laporan);
        if (f.open(QIODevice::WriteOnly)) {
            QTextStream t(&f);
            t << "berkas=" << depan.Lagu().Berkas() << '\n';
            t << "pemutar=" << m.AdaPemutar() << '\n';
            t << "maju=" << maju << '\n';
            const QWidget* layar = jendela.LayarMain();
            t << "layar=" << (layar != nullptr && layar->isVisible()) << '\n';
        }
        f.close();
        depan.close(); // fade-out, then the program ends with status 0
    });
    periksa.start(50);
    return QApplication::exec(); // the fade-out's end leaves the loop with 0
}

} // namespace

class TestMusik : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tulisBerkas_data();
    void tulisBerkas();
    void sisaSementara_data();
    void sisaSementara();
    void folderMusik_data();
    void folderMusik();
    void sumberTakTerbaca();
    void sumberBerkas();
    void pustakaSuara();
    void putarJedaHenti();
    void laguBerakhir();
    void alsa();
    void tanpaBenang();
    void mulaiProgram_data();
    void mulaiProgram();

private:
    QByteArray lagu_;
    QString alamatServer_; // empty without a sound server
};

void TestMusik::initTestCase() {
    lagu_ = IsiLagu();
    QVERIFY(lagu_.size() > 100000);

    // The private sound server that with_pulse.sh started for this run, with
    // a sink that discards what it is given; without one the tests that
    // need it skip.
    alamatServer_ = qEnvironmentVariable("KAVRISU_TEST_PULSE_SERVER");
    if (!alamatServer_.isEmpty()) qputenv("PULSE_SERVER", alamatServer_.toLocal8Bit());
}

void TestMusik::tulisBerkas_data() {
    // How each candidate folder is prepared: "kosong" an empty folder, "belum"
    // a folder still to be made, "ada" with an older file, "hanyaBaca" with a
    // read-only older file, "terhalang" with a folder of the file's name,
    // "mustahil" a path below a plain file (no one can make it), "tautan"
    // with a symbolic link of the file's name to a user's read-only file,
    // "tautanKosong" with one to nothing, "bukanUtf8" an empty folder whose
    // name has a byte that is not UTF-8 (a Latin-1 o with diaeresis).
    QTest::addColumn<QStringList>("folder");
    QTest::addColumn<int>("terpilih"); // index of the folder written, -1 none

    QTest::newRow("baru") << QStringList{"kosong"} << 0;
    QTest::newRow("folder belum ada") << QStringList{"belum"} << 0;
    QTest::newRow("mengganti") << QStringList{"ada", "kosong"} << 0;
    QTest::newRow("mengganti yang hanya baca") << QStringList{"hanyaBaca", "kosong"} << 0;
    QTest::newRow("folder program terhalang") << QStringList{"terhalang", "kosong"} << 1;
    QTest::newRow("folder program mustahil") << QStringList{"mustahil", "ada"} << 1;
    QTest::newRow("tak ada yang bisa") << QStringList{"terhalang", "mustahil"} << -1;
    QTest::newRow("tautan ke berkas pengguna") << QStringList{"tautan", "kosong"} << 1;
    QTest::newRow("tautan menggantung") << QStringList{"tautanKosong", "kosong"} << 1;
    QTest::newRow("nama folder bukan UTF-8") << QStringList{"terhalang", "bukanUtf8"} << 1;
}

void TestMusik::tulisBerkas() {
    QFETCH(QStringList, folder);
    QFETCH(int, terpilih);
    FolderSementara tmpDir;
    QVERIFY(tmpDir.isValid());
    const QByteArray tmp = tmpDir.Jalur();
    QVERIFY(TulisSampah(tmpDir.filePath(QStringLiteral("biasa"))));

    QByteArrayList jalurFolder;
    for (int i = 0; i < folder.size(); ++i) {
        QByteArray f = tmp + '/' + QByteArray::number(i);
        const QString jenis = folder[i];
        if (jenis == QLatin1String("bukanUtf8")) f += "-h\xF6me";
        const QByteArray berkas = f + "/Kavrisu.mp3";
        if (jenis == QLatin1String("mustahil")) {
            jalurFolder << tmp + "/biasa/di/bawah";
            continue;
        }
        jalurFolder << f;
        if (jenis == QLatin1String("belum")) continue;
        QCOMPARE(::mkdir(f.constData(), 0700), 0);
        if (jenis == QLatin1String("ada") || jenis == QLatin1String("hanyaBaca"))
            QVERIFY(TulisSampah(QFile::decodeName(berkas)));
        if (jenis == QLatin1String("hanyaBaca")) QCOMPARE(::chmod(berkas.constData(), 0440), 0);
        if (jenis == QLatin1String("terhalang")) QCOMPARE(::mkdir(berkas.constData(), 0700), 0);
        if (jenis == QLatin1String("tautan"))
            QCOMPARE(::symlink(tmp + "/milikPengguna", berkas.constData()), 0);
        if (jenis == QLatin1String("tautanKosong"))
            QCOMPARE(::symlink(tmp + "/tiada", berkas.constData()), 0);
    }
    // The user's file a link points to: short, read-only.
    const QString milikPengguna = tmpDir.filePath(QStringLiteral("milikPengguna"));
    QVERIFY(TulisSampah(milikPengguna));
    QVERIFY(QFile::setPermissions(milikPengguna, QFile::ReadOwner));

    const QByteArray hasil =
        kavrisu::TulisBerkasMusik(QLatin1String(kavrisu::SumberMusik), jalurFolder);
    if (terpilih < 0) {
        QVERIFY(hasil.isEmpty());
    } else {
        QCOMPARE(hasil, jalurFolder[terpilih] + "/Kavrisu.mp3");
        QVERIFY(IsiBerkas(hasil) == lagu_);
        // Writable again, so the next start can replace it too.
        struct stat info {};
        QCOMPARE(::stat(hasil.constData(), &info), 0);
        QVERIFY(info.st_mode & S_IWUSR);
        QVERIFY(kavrisu::TulisBerkasMusik(QLatin1String(kavrisu::SumberMusik), jalurFolder) ==
                hasil);
    }
    // Folders before the one written are left as they were, and so is what
    // a link points to; no file is left half written, and nothing appears
    // beside the folders (a folder of a name decoded and encoded again).
    for (int i = 0; i < folder.size(); ++i) {
        const QByteArray lama = jalurFolder[i] + "/Kavrisu.mp3";
        struct stat info {};
        if (folder[i] == QLatin1String("terhalang"))
            QVERIFY(::lstat(lama.constData(), &info) == 0 && S_ISDIR(info.st_mode));
        if (folder[i].startsWith(QLatin1String("tautan")))
            QVERIFY(::lstat(lama.constData(), &info) == 0 && S_ISLNK(info.st_mode));
        for (const QByteArray& n : IsiFolder(jalurFolder[i])) QVERIFY(!n.startsWith(".Kavrisu"));
    }
    QCOMPARE(IsiFolder(tmp).size(), folder.size() - folder.count(QStringLiteral("mustahil")) + 2);
    QCOMPARE(IsiBerkas(milikPengguna), QByteArray("bukan lagu"));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(milikPengguna).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, 0400u);
    QVERIFY(!Ada(tmp + "/tiada"));
}

// What a run killed between writing the temporary music file and renaming
// it leaves is removed at the next start, from every candidate folder;
// nothing else of a like name is: a link (nor what it points to), a pipe, a
// folder, names not of the program's pattern, another user's file, and a
// file another running copy holds locked while it writes it.
void TestMusik::sisaSementara_data() {
    QTest::addColumn<QByteArray>("nama");
    QTest::addColumn<QString>("jenis"); // berkas, tautan, pipa, folder, dikunci, orangLain
    QTest::addColumn<int>("folder");    // 0 where the file is written, 1 the next one
    QTest::addColumn<bool>("dibuang");

    QTest::newRow("sisa") << QByteArray(".Kavrisu.mp3.1k2j3h4g5f6d7") << "berkas" << 0 << true;
    QTest::newRow("sisa di folder berikutnya")
        << QByteArray(".Kavrisu.mp3.z") << "berkas" << 1 << true;
    QTest::newRow("dipegang salinan lain")
        << QByteArray(".Kavrisu.mp3.abc") << "dikunci" << 0 << false;
    QTest::newRow("tautan") << QByteArray(".Kavrisu.mp3.abc") << "tautan" << 0 << false;
    QTest::newRow("pipa") << QByteArray(".Kavrisu.mp3.abc") << "pipa" << 0 << false;
    QTest::newRow("folder") << QByteArray(".Kavrisu.mp3.abc") << "folder" << 0 << false;
    QTest::newRow("milik pengguna lain")
        << QByteArray(".Kavrisu.mp3.abc") << "orangLain" << 0 << false;
    for (const char* lain :
         {".Kavrisu.mp3.", ".Kavrisu.mp3.ABC", ".Kavrisu.mp3.a-b", ".Kavrisu.mp3.1234567890abcd",
          "x.Kavrisu.mp3.abc", "Kavrisu.mp3.abc", ".Kavrisu.mp4.abc"})
        QTest::newRow(lain) << QByteArray(lain) << "berkas" << 0 << false;
}

void TestMusik::sisaSementara() {
    QFETCH(QByteArray, nama);
    QFETCH(QString, jenis);
    QFETCH(int, folder);
    QFETCH(bool, dibuang);
    if (jenis == QLatin1String("orangLain") && ::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    FolderSementara tmpDir;
    QVERIFY(tmpDir.isValid());
    const QByteArray tmp = tmpDir.Jalur();
    const QByteArrayList jalurFolder{tmp + "/program", tmp + "/cache"};
    for (const QByteArray& f : jalurFolder) QCOMPARE(::mkdir(f.constData(), 0700), 0);
    const QByteArray jalur = jalurFolder[folder] + '/' + nama;
    const QByteArray milikPengguna = tmp + "/milikPengguna";
    QVERIFY(TulisSampah(QFile::decodeName(milikPengguna)));

    int terkunci = -1;
    if (jenis == QLatin1String("tautan")) {
        QCOMPARE(::symlink(milikPengguna.constData(), jalur.constData()), 0);
    } else if (jenis == QLatin1String("pipa")) {
        QCOMPARE(::mkfifo(jalur.constData(), 0600), 0);
    } else if (jenis == QLatin1String("folder")) {
        QCOMPARE(::mkdir(jalur.constData(), 0700), 0);
    } else {
        QVERIFY(TulisSampah(QFile::decodeName(jalur)));
        if (jenis == QLatin1String("orangLain"))
            QCOMPARE(::chown(jalur.constData(), 65534, 65534), 0);
        if (jenis == QLatin1String("dikunci")) {
            // Another open file description: a lock of another process.
            terkunci = ::open(jalur.constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(terkunci >= 0);
            QCOMPARE(::flock(terkunci, LOCK_EX | LOCK_NB), 0);
        }
    }
    const auto lepas = qScopeGuard([terkunci] {
        if (terkunci >= 0) ::close(terkunci);
    });

    QCOMPARE(kavrisu::TulisBerkasMusik(QLatin1String(kavrisu::SumberMusik), jalurFolder),
             jalurFolder[0] + "/Kavrisu.mp3");
    QCOMPARE(Ada(jalur), !dibuang);
    QCOMPARE(IsiBerkas(milikPengguna), QByteArray("bukan lagu"));
    // Nothing else of the program's is left beside the music file.
    QCOMPARE(IsiFolder(jalurFolder[0]).size(), folder == 0 && !dibuang ? 2 : 1);
}

void TestMusik::sumberTakTerbaca() {
    QTemporaryDir tmp;
    QVERIFY(kavrisu::TulisBerkasMusik(QStringLiteral(":/tidak/ada.mp3"),
                                      {QFile::encodeName(tmp.path())})
                .isEmpty());
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("Kavrisu.mp3"))));
}

// A track from an ordinary file (not the program's own copy) is written the
// same way.
void TestMusik::sumberBerkas() {
    QTemporaryDir tmp;
    const QString sumber = tmp.filePath(QStringLiteral("lagu.mp3"));
    QFile f(sumber);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(lagu_), qint64(lagu_.size()));
    f.close();
    const QByteArray folder = QFile::encodeName(tmp.filePath(QStringLiteral("ke")));
    const QByteArray hasil = kavrisu::TulisBerkasMusik(sumber, {folder});
    QCOMPARE(hasil, folder + "/Kavrisu.mp3");
    QVERIFY(IsiBerkas(hasil) == lagu_);
}

// The folders the music may go to, as the bytes of the environment: the
// program's folder, then the cache folder from an absolute XDG_CACHE_HOME,
// else from an existing HOME; none outside those.
void TestMusik::folderMusik_data() {
    QTest::addColumn<QByteArray>("cache"); // XDG_CACHE_HOME, "-" unset; "@" the scratch folder
    QTest::addColumn<QByteArray>("rumah"); // HOME, the same
    QTest::addColumn<QByteArray>("kedua"); // the second folder, empty for none

    QTest::newRow("XDG_CACHE_HOME")
        << QByteArray("/c/d") << QByteArray("@/rumah") << QByteArray("/c/d/KavrisuProject");
    QTest::newRow("XDG_CACHE_HOME bukan UTF-8")
        << QByteArray("/c/h\xF6me/.cache") << QByteArray("-")
        << QByteArray("/c/h\xF6me/.cache/KavrisuProject");
    QTest::newRow("HOME") << QByteArray("-") << QByteArray("@/rumah")
                          << QByteArray("@/rumah/.cache/KavrisuProject");
    QTest::newRow("HOME bukan UTF-8") << QByteArray("") << QByteArray("@/h\xF6me")
                                      << QByteArray("@/h\xF6me/.cache/KavrisuProject");
    QTest::newRow("XDG_CACHE_HOME relatif") << QByteArray("cache") << QByteArray("@/rumah")
                                            << QByteArray("@/rumah/.cache/KavrisuProject");
    QTest::newRow("HOME yang tak ada") << QByteArray("-") << QByteArray("@/tiada") << QByteArray();
    QTest::newRow("HOME relatif") << QByteArray("-") << QByteArray("rumah") << QByteArray();
    QTest::newRow("tanpa HOME") << QByteArray("-") << QByteArray("-") << QByteArray();
}

void TestMusik::folderMusik() {
    QFETCH(QByteArray, cache);
    QFETCH(QByteArray, rumah);
    QFETCH(QByteArray, kedua);
    FolderSementara tmpDir;
    QVERIFY(tmpDir.isValid());
    const QByteArray tmp = tmpDir.Jalur();
    for (const char* f : {"/rumah", "/h\xF6me"}) QCOMPARE(::mkdir(tmp + f, 0700), 0);
    const auto simpan = [](const char* n) {
        return qEnvironmentVariableIsSet(n) ? std::optional(qgetenv(n)) : std::nullopt;
    };
    const std::optional<QByteArray> lama[] = {simpan("XDG_CACHE_HOME"), simpan("HOME")};
    const auto pulihkan = qScopeGuard([&lama] {
        const char* nama[] = {"XDG_CACHE_HOME", "HOME"};
        for (int i = 0; i < 2; ++i)
            if (lama[i])
                qputenv(nama[i], *lama[i]);
            else
                qunsetenv(nama[i]);
    });
    const auto atur = [&tmp](const char* n, const QByteArray& v) {
        if (v == "-")
            qunsetenv(n);
        else
            qputenv(n, QByteArray(v).replace('@', tmp));
    };
    atur("XDG_CACHE_HOME", cache);
    atur("HOME", rumah);

    QByteArrayList harapan{QFile::encodeName(QCoreApplication::applicationDirPath())};
    if (!kedua.isEmpty()) harapan << kedua.replace('@', tmp);
    QCOMPARE(kavrisu::FolderMusik(), harapan);
}

// The three sound libraries open at run time with every function the music
// uses, the ones their headers rename included.
void TestMusik::pustakaSuara() {
    QVERIFY(kavrisu::Mpg123() != nullptr);
    QVERIFY(kavrisu::Mpg123()->mpg123_param != nullptr);
    QVERIFY(kavrisu::Mpg123()->mpg123_open != nullptr);
    QVERIFY(kavrisu::Pulse() != nullptr);
    QVERIFY(kavrisu::Alsa() != nullptr);
    // Loaded once: the same tables on every call.
    QCOMPARE(kavrisu::Pulse(), kavrisu::Pulse());
}

void TestMusik::putarJedaHenti() {
    // An earlier run's read-only copy with other contents is replaced.
    const QString berkas =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Kavrisu.mp3"));
    QFile::setPermissions(berkas, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(TulisSampah(berkas));
    QVERIFY(QFile::setPermissions(berkas, QFile::ReadOwner));

    Depan d;
    QSignalSpy siap(&d.Lagu(), &kavrisu::Musik::siap);
    d.Muat();
    // Written and prepared once the event loop runs, not during the load.
    QVERIFY(!d.Lagu().Siap());
    QVERIFY(siap.wait(20000));
    QCOMPARE(d.Lagu().Berkas(), berkas);
    QVERIFY(IsiBerkas(berkas) == lagu_);
    if (alamatServer_.isEmpty()) QSKIP("no private sound server (with_pulse.sh starts one)");

    const kavrisu::Musik* p = &d.Lagu();
    using K = kavrisu::Musik::Keadaan;
    QVERIFY(p->AdaPemutar());
    QCOMPARE(p->KeadaanPemutar(), K::Main);

    // Playing from the start: the position advances.
    QTRY_VERIFY_WITH_TIMEOUT(p->Posisi() > 4000, 30000);

    // PauseM holds the position; PauseM again changes nothing.
    KlikMusik(d, "PauseM");
    QTRY_COMPARE_WITH_TIMEOUT(p->KeadaanPemutar(), K::Jeda, 5000);
    QTest::qWait(300);
    const qint64 ditahan = p->Posisi();
    QVERIFY(ditahan >= 4000);
    QTest::qWait(1000);
    QCOMPARE(p->Posisi(), ditahan);
    KlikMusik(d, "PauseM");
    QCOMPARE(p->KeadaanPemutar(), K::Jeda);

    // PlayM resumes where it was held.
    KlikMusik(d, "PlayM");
    QTRY_COMPARE_WITH_TIMEOUT(p->KeadaanPemutar(), K::Main, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(p->Posisi() > ditahan, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(p->Posisi() > ditahan + 500, 10000);

    // StopM rewinds to the beginning; StopM again changes nothing.
    KlikMusik(d, "StopM");
    QTRY_COMPARE_WITH_TIMEOUT(p->KeadaanPemutar(), K::Berhenti, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(p->Posisi(), qint64(0), 5000);
    KlikMusik(d, "StopM");
    QCOMPARE(p->KeadaanPemutar(), K::Berhenti);

    // PlayM after StopM starts from the beginning: the first position seen
    // lies well before the one held earlier.
    KlikMusik(d, "PlayM");
    QTRY_COMPARE_WITH_TIMEOUT(p->KeadaanPemutar(), K::Main, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(p->Posisi() > 0, 10000);
    QVERIFY2(p->Posisi() < ditahan, qPrintable(QString::number(p->Posisi())));
    d.Lagu().Henti();
}

void TestMusik::laguBerakhir() {
    if (alamatServer_.isEmpty()) QSKIP("no private sound server (with_pulse.sh starts one)");
    // The first 3 s of the track (MP3 frames stand on their own).
    QTemporaryDir tmp;
    const QString pendek = tmp.filePath(QStringLiteral("pendek.mp3"));
    {
        QFile f(pendek);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(lagu_.left(120000)) == 120000);
    }
    Depan d;
    d.Lagu().AturSumber(pendek);
    QSignalSpy siap(&d.Lagu(), &kavrisu::Musik::siap);
    d.Muat();
    QVERIFY(siap.wait(20000));
    const kavrisu::Musik& m = d.Lagu();
    using K = kavrisu::Musik::Keadaan;
    QVERIFY(m.AdaPemutar());
    QTRY_VERIFY_WITH_TIMEOUT(m.Posisi() > 1000, 10000);

    // Played once: at its end the player stops by itself, back at the
    // beginning, and nothing restarts it.
    QTRY_COMPARE_WITH_TIMEOUT(m.KeadaanPemutar(), K::Berhenti, 20000);
    QCOMPARE(m.Posisi(), qint64(0));
    QTest::qWait(1500);
    QCOMPARE(m.KeadaanPemutar(), K::Berhenti);
    QCOMPARE(m.Posisi(), qint64(0));

    // PlayM plays it again from the beginning, to its end again.
    d.Lagu().Putar();
    QCOMPARE(m.KeadaanPemutar(), K::Main);
    QTRY_VERIFY_WITH_TIMEOUT(m.Posisi() > 1000, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m.KeadaanPemutar(), K::Berhenti, 20000);
}

void TestMusik::alsa() {
    // No sound server; ALSA's default device writes into a pipe that this
    // test reads, so the player goes as fast as the test takes the sound.
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString pipa = tmp.filePath(QStringLiteral("pipa"));
    const QString konfig = tmp.filePath(QStringLiteral("asound.conf"));
    QVERIFY(mkfifo(QFile::encodeName(pipa).constData(), 0600) == 0);
    {
        QFile f(konfig);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(KonfigAlsaBerkas(pipa));
    }
    const int fd = open(QFile::encodeName(pipa).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    const QByteArray serverLama = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(tmp.filePath(QStringLiteral("tiada"))));
    qputenv("ALSA_CONFIG_PATH", QFile::encodeName(konfig));
    const auto pulihkan = qScopeGuard([&] {
        qunsetenv("ALSA_CONFIG_PATH");
        qputenv("PULSE_SERVER", serverLama);
    });
    // Takes what the device writes for `ms` milliseconds.
    auto baca = [fd](int ms) {
        QByteArray semua;
        QDeadlineTimer batas(ms);
        do {
            char buf[65536];
            ssize_t n = 0;
            while ((n = read(fd, buf, sizeof buf)) > 0) semua.append(buf, n);
            QTest::qWait(20);
        } while (!batas.hasExpired());
        return semua;
    };

    {
        Depan d;
        // Closed before the player goes, so that a failed check cannot
        // leave it waiting on a full pipe (writes then fail, not kill).
        signal(SIGPIPE, SIG_IGN);
        const auto tutup = qScopeGuard([fd] { close(fd); });
        QSignalSpy siap(&d.Lagu(), &kavrisu::Musik::siap);
        d.Muat();
        QVERIFY(siap.wait(20000));
        const kavrisu::Musik& m = d.Lagu();
        using K = kavrisu::Musik::Keadaan;
        QVERIFY(m.AdaPemutar());
        QCOMPARE(m.KeadaanPemutar(), K::Main);

        // Playing: sound (the track at volume 50 peaks far above 1000).
        const QByteArray awal = baca(600);
        QVERIFY2(awal.size() > 200000, qPrintable(QString::number(awal.size())));
        const int puncakMain = Puncak(awal);
        QVERIFY2(puncakMain > 1000, qPrintable(QString::number(puncakMain)));

        // PauseM: nothing more once what was on its way is taken; the
        // position is held.
        KlikMusik(d, "PauseM");
        QCOMPARE(m.KeadaanPemutar(), K::Jeda);
        baca(500);
        const qint64 ditahan = m.Posisi();
        QVERIFY(ditahan > 1000);
        QCOMPARE(baca(1000).size(), 0);
        QCOMPARE(m.Posisi(), ditahan);

        // PlayM resumes where it was held.
        KlikMusik(d, "PlayM");
        QCOMPARE(m.KeadaanPemutar(), K::Main);
        const QByteArray lanjut = baca(300);
        QVERIFY(Puncak(lanjut) > 1000);
        QVERIFY(m.Posisi() > ditahan);

        // StopM: nothing more, back at the beginning.
        KlikMusik(d, "StopM");
        QCOMPARE(m.KeadaanPemutar(), K::Berhenti);
        baca(500);
        QCOMPARE(baca(1000).size(), 0);
        QCOMPARE(m.Posisi(), qint64(0));

        // PlayM after StopM: the same sound as at the start.
        KlikMusik(d, "PlayM");
        const QByteArray lagi = baca(300);
        const qsizetype n = std::min(awal.size(), lagi.size());
        QVERIFY(n > 100000);
        QVERIFY(lagi.left(n) == awal.left(n));

        qInfo("ALSA: peak %d playing, %d resumed; paused and stopped: nothing written", puncakMain,
              Puncak(lanjut));
        d.Lagu().Henti();
        baca(500);
    }
}

// The music thread cannot be started: the start ends at once, silently,
// without a file, and the controls do nothing.
void TestMusik::tanpaBenang() {
    const QString berkas =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Kavrisu.mp3"));
    QFile::remove(berkas);
    Depan d;
    {
        const TanpaBenangBaru batas;
        if (!batas.Berlaku()) QSKIP("cannot keep this process from starting threads");
        QSignalSpy siap(&d.Lagu(), &kavrisu::Musik::siap);
        d.Muat();
        QVERIFY(siap.wait(10000));
    }
    const kavrisu::Musik& m = d.Lagu();
    QVERIFY(m.Siap());
    QVERIFY(!m.AdaPemutar());
    QCOMPARE(m.KeadaanPemutar(), kavrisu::Musik::Keadaan::Berhenti);
    QVERIFY(m.Berkas().isEmpty());
    QVERIFY(!QFileInfo::exists(berkas));
    for (const char* nama : {"PlayM", "PauseM", "StopM", "PlayM"}) KlikMusik(d, nama);
    QTest::qWait(300);
    QVERIFY(!m.AdaPemutar());
    QCOMPARE(m.Posisi(), qint64(0));
}

void TestMusik::mulaiProgram_data() {
    QTest::addColumn<QString>("keadaan");
    QTest::addColumn<QString>("berkasDi"); // "program", "cache" or "" (none)
    QTest::addColumn<bool>("bermusik");

    // Music wherever the sound server answers.
    const bool ada = !alamatServer_.isEmpty();
    QTest::newRow("biasa") << "biasa"
                           << "program" << ada;
    QTest::newRow("tanpa server audio") << "tanpaAudio"
                                        << "program" << false;
    QTest::newRow("tanpa server dan perangkat audio") << "tanpaPerangkat"
                                                      << "program" << false;
    QTest::newRow("server audio tak menjawab") << "serverDiam"
                                               << "program" << false;
    QTest::newRow("folder program tak bisa ditulis") << "folderTerhalang"
                                                     << "cache" << ada;
    QTest::newRow("tak ada yang bisa ditulis") << "takBisaMenulis"
                                               << "" << false;
}

void TestMusik::mulaiProgram() {
    QFETCH(QString, keadaan);
    QFETCH(QString, berkasDi);
    QFETCH(bool, bermusik);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString folderProgram = tmp.filePath(QStringLiteral("program"));
    const QString cache = tmp.filePath(QStringLiteral("cache"));
    const QString runtime = tmp.filePath(QStringLiteral("runtime"));
    const QString kosong = tmp.filePath(QStringLiteral("kosong"));
    const QString laporan = tmp.filePath(QStringLiteral("laporan.txt"));
    for (const QString& f : {folderProgram, cache, runtime, kosong}) QVERIFY(QDir().mkpath(f));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString program = folderProgram + QStringLiteral("/anak");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    // Takes connections (the system queues them) and never answers.
    QLocalServer diam;
    if (keadaan == QLatin1String("serverDiam")) {
        QVERIFY(diam.listen(tmp.filePath(QStringLiteral("diam"))));
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + diam.fullServerName());
    } else if (keadaan == QLatin1String("tanpaAudio")) {
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + kosong + "/tiada");
    } else if (keadaan == QLatin1String("tanpaPerangkat")) {
        // An ALSA set-up with no devices at all.
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + kosong + "/tiada");
        const QString konfig = tmp.filePath(QStringLiteral("asound.conf"));
        QVERIFY(TulisSampah(konfig));
        QVERIFY(QFile::resize(konfig, 0));
        env.insert(QStringLiteral("ALSA_CONFIG_PATH"), konfig);
    } else if (keadaan == QLatin1String("folderTerhalang")) {
        QVERIFY(QDir().mkpath(folderProgram + QStringLiteral("/Kavrisu.mp3")));
    } else if (keadaan == QLatin1String("takBisaMenulis")) {
        QVERIFY(QDir().mkpath(folderProgram + QStringLiteral("/Kavrisu.mp3")));
        QVERIFY(TulisSampah(tmp.filePath(QStringLiteral("biasa"))));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), tmp.filePath(QStringLiteral("biasa/cache")));
    }

    QProcess anak;
    anak.setProcessEnvironment(env);
    anak.start(program, {QStringLiteral("--anak"), laporan});
    QVERIFY(anak.waitForStarted());
    QVERIFY(anak.waitForFinished(90000));
    const QByteArray keluaran = anak.readAllStandardOutput() + anak.readAllStandardError();
    QCOMPARE(anak.exitStatus(), QProcess::NormalExit);
    QCOMPARE(anak.exitCode(), 0);
    QVERIFY2(keluaran.isEmpty(), keluaran.constData());

    QMap<QString, QString> hasil;
    const QStringList baris = QString::fromUtf8(IsiBerkas(laporan)).split(QLatin1Char('\n'));
    for (const QString& b : baris) {
        const qsizetype i = b.indexOf(QLatin1Char('='));
        if (i > 0) hasil.insert(b.left(i), b.mid(i + 1));
    }
    QCOMPARE(hasil.value(QStringLiteral("layar")), QStringLiteral("1"));
    QString diharapkan;
    if (berkasDi == QLatin1String("program"))
        diharapkan = folderProgram + QStringLiteral("/Kavrisu.mp3");
    else if (berkasDi == QLatin1String("cache"))
        diharapkan = cache + QStringLiteral("/KavrisuProject/Kavrisu.mp3");
    QCOMPARE(hasil.value(QStringLiteral("berkas")), diharapkan);
    if (!diharapkan.isEmpty()) QVERIFY(IsiBerkas(diharapkan) == lagu_); // left on disk
    QCOMPARE(hasil.value(QStringLiteral("pemutar")), bermusik ? "1" : "0");
    QCOMPARE(hasil.value(QStringLiteral("maju")), bermusik ? "1" : "0");
}

int main(int argc, char** argv) {
    if (argc >= 3 && qstrcmp(argv[1], "--anak") == 0) return JalankanAnak(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KavrisuProject"));
    TestMusik t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_musik.moc"
