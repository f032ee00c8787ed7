// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs kavrisu-selfplay and replays its trace with rules written here
// independently of the game's code: every move must be legal, every count
// consistent, every game must end, and the same seed must give the same trace.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <array>

namespace {

// Cell characters of the replay board; Teks joins them into the 64-character string that must
// match the trace's final "board".
constexpr char Putih = '0';
constexpr char Hitam = '3';
constexpr char Kosong = '6';

// kode stays -1 when the program times out or does not exit normally.
struct Hasil {
    int kode = -1;
    QByteArray keluar;
    QByteArray galat;
};

// Closing the write channel gives the child end of input on stdin; the wait is capped at 120000
// ms, and a timeout returns a default Hasil with kode -1 and empty outputs.
Hasil Jalankan(const QStringList& argumen) {
    QProcess p;
    p.start(QStringLiteral(SELFPLAY_PATH), argumen);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A plain board: rows 0..7, columns 0..7.
struct Papan {
    // Starting position: black on (3,3) and (4,4), white on (3,4) and (4,3), all 0-based.
    std::array<char, 64> sel{};
    Papan() {
        sel.fill(Kosong);
        at(3, 3) = Hitam;
        at(4, 4) = Hitam;
        at(3, 4) = Putih;
        at(4, 3) = Putih;
    }
    // Row-major index: (3,4) is cell 28.
    char& at(int r, int c) { return sel[std::size_t(r * 8 + c)]; }
    char at(int r, int c) const { return sel[std::size_t(r * 8 + c)]; }
    static bool Di(int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; }

    // Discs a move of colour at (r, c) turns; applies it when main is true.
    int Main(int r, int c, char warna, bool main) {
        if (at(r, c) != Kosong) return 0;
        const char lawan = warna == Hitam ? Putih : Hitam;
        int total = 0;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                int n = 0;
                int y = r + dr;
                int x = c + dc;
                while (Di(y, x) && at(y, x) == lawan) {
                    ++n;
                    y += dr;
                    x += dc;
                }
                // Di is needed because the walk can leave the board before it finds the closing
                // disc.
                if (n > 0 && Di(y, x) && at(y, x) == warna) {
                    total += n;
                    if (main)
                        for (int i = 1; i <= n; ++i) at(r + i * dr, c + i * dc) = warna;
                }
            }
        }
        // The disc is placed only when something flipped, so an illegal probe leaves the board as
        // it was.
        if (main && total > 0) at(r, c) = warna;
        return total;
    }
    // Probes every square with main false, so the board is not changed.
    bool AdaLangkah(char warna) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (Main(r, c, warna, false) > 0) return true;
        return false;
    }
    int Hitung(char warna) const { return int(std::count(sel.begin(), sel.end(), warna)); }
    QString Teks() const { return QString::fromLatin1(sel.data(), 64); }
};

// Keys as a set, so a comparison fails on any extra or missing key regardless of order.
QSet<QString> Kunci(const QJsonObject& o) {
    const QStringList k = o.keys();
    return {k.begin(), k.end()};
}

QSet<QString> KunciDari(std::initializer_list<const char*> daftar) {
    QSet<QString> s;
    for (const char* k : daftar) s.insert(QString::fromLatin1(k));
    return s;
}

// Replays a trace; returns the number of finished games, failing the test on
// the first inconsistency.
int Periksa(const QByteArray& jejak, int jumlahGame) {
    Papan papan;
    char pemain = Hitam;
    char komputer = Putih;
    int game = 0;
    int langkah = 0;
    bool berjalan = false;
    // Set by a computer event with a null pick; a computer pass is accepted only while it is set.
    bool komputerTanpaLangkah = false;
    int selesai = 0;
    const QList<QByteArray> baris = jejak.split('\n');
    for (int i = 0; i < baris.size(); ++i) {
        // The trailing newline leaves an empty final element; an empty line elsewhere only warns
        // and is skipped.
        if (baris[i].isEmpty()) {
            if (i != baris.size() - 1) qWarning() << "empty line" << i;
            continue;
        }
        QJsonParseError err{};
        const QJsonObject e = QJsonDocument::fromJson(baris[i], &err).object();
        if (err.error != QJsonParseError::NoError) {
            qWarning() << "line" << i + 1 << err.errorString();
            return -1;
        }
        const QString jenis = e.value("type").toString();
        const auto gagal = [&](const char* apa) {
            qWarning().noquote() << "line" << i + 1 << apa << baris[i];
            return -1;
        };
        // Every event other than "start" must fall inside a running game and carry its number.
        if (jenis != "start" && (!berjalan || e.value("game").toInt() != game))
            return gagal("event outside its game");
        // Converts a 1-based [row, column] pair to 0-based: [4,6] becomes (3,5).
        const auto petak = [&](const char* kunci) {
            const QJsonArray a = e.value(kunci).toArray();
            return std::pair{a.at(0).toInt() - 1, a.at(1).toInt() - 1};
        };
        if (jenis == "start") {
            if (berjalan) return gagal("game started before the last one ended");
            if (Kunci(e) != KunciDari({"type", "game", "player"})) return gagal("keys");
            // Game numbers must run 1, 2, 3 without gaps.
            if (e.value("game").toInt() != ++game) return gagal("game number");
            // Any value other than "black" makes the player white.
            pemain = e.value("player").toString() == "black" ? Hitam : Putih;
            komputer = pemain == Hitam ? Putih : Hitam;
            papan = Papan();
            langkah = 0;
            berjalan = true;
            komputerTanpaLangkah = false;
        } else if (jenis == "notice") {
            if (Kunci(e) != KunciDari({"type", "game", "text", "square"})) return gagal("keys");
            const auto [r, c] = petak("square");
            const QString teks = e.value("text").toString();
            // A notice neither changes the board nor counts as a move; "Petak penuh!" must name an
            // occupied square and "Salah petak!" an empty one where the player flips nothing.
            if (teks == "Petak penuh!" && papan.at(r, c) == Kosong) return gagal("empty 'full'");
            if (teks == "Salah petak!" &&
                (papan.at(r, c) != Kosong || papan.Main(r, c, pemain, false) > 0))
                return gagal("legal square rejected");
            if (teks != "Petak penuh!" && teks != "Salah petak!") return gagal("notice text");
        } else if (jenis == "player") {
            if (Kunci(e) != KunciDari({"type", "game", "move", "flips"})) return gagal("keys");
            const auto [r, c] = petak("move");
            // Applies the move to the replay board; zero flips means the trace recorded an illegal
            // move.
            const int balik = papan.Main(r, c, pemain, true);
            if (balik == 0) return gagal("illegal player move");
            if (balik != e.value("flips").toInt()) return gagal("player flips");
            ++langkah;
        } else if (jenis == "computer") {
            if (Kunci(e) !=
                KunciDari({"type", "game", "bobot_in", "last_player", "last_computer", "weights",
                           "window", "best_weight", "best_flips", "ties", "pick"}))
                return gagal("keys");
            if (e.value("weights").toArray().size() != 64) return gagal("weights");
            const QJsonArray w = e.value("window").toArray();
            const int best = e.value("best_weight").toInt();
            const int flips = e.value("best_flips").toInt();
            const QJsonArray ties = e.value("ties").toArray();
            const QJsonArray bobot = e.value("weights").toArray();
            // A null pick is valid only when the best weight is below 1, and it arms the
            // computer-pass check.
            if (e.value("pick").isNull()) {
                if (best >= 1) return gagal("no pick despite a move");
                komputerTanpaLangkah = true;
                continue;
            }
            komputerTanpaLangkah = false;
            if (best < 1 || ties.isEmpty()) return gagal("pick without a move");
            bool adaPick = false;
            const auto [pr, pc] = petak("pick");
            // Each tie must lie inside the window, read as [top, left, bottom, right] in 1-based
            // terms, flip best_flips computer discs on the current board, and carry best_weight in
            // the row-major weights array; tie [2,5] is index 12.
            for (const QJsonValue& t : ties) {
                const int r = t.toArray().at(0).toInt() - 1;
                const int c = t.toArray().at(1).toInt() - 1;
                if (r + 1 < w.at(0).toInt() || c + 1 < w.at(1).toInt() || r + 1 > w.at(2).toInt() ||
                    c + 1 > w.at(3).toInt())
                    return gagal("tied square outside the window");
                if (papan.Main(r, c, komputer, false) != flips) return gagal("tie flips");
                if (bobot.at(r * 8 + c).toInt() != best) return gagal("tie weight");
                adaPick = adaPick || (r == pr && c == pc);
            }
            if (!adaPick) return gagal("pick not among the ties");
            // The pick must be one of the ties and must flip the reported count when played.
            if (papan.Main(pr, pc, komputer, true) != flips) return gagal("computer move");
            ++langkah;
        } else if (jenis == "pass") {
            if (Kunci(e) != KunciDari({"type", "game", "side", "text"})) return gagal("keys");
            const QString sisi = e.value("side").toString();
            if (sisi == "computer" &&
                (!komputerTanpaLangkah || e.value("text").toString() != "Lewat!"))
                return gagal("computer pass");
            // A player pass is valid only when the player truly has no legal square.
            if (sisi == "player" &&
                (papan.AdaLangkah(pemain) || e.value("text").toString() != "Dilewat aja"))
                return gagal("player pass");
        } else if (jenis == "end") {
            if (Kunci(e) != KunciDari({"type", "game", "title", "moves", "player_count",
                                       "computer_count", "verdict", "board"}))
                return gagal("keys");
            // The end event is checked against the replayed board, move count and disc counts.
            if (e.value("board").toString() != papan.Teks()) return gagal("final board");
            if (e.value("moves").toInt() != langkah) return gagal("move count");
            const int aku = papan.Hitung(pemain);
            const int dia = papan.Hitung(komputer);
            if (e.value("player_count").toInt() != aku || e.value("computer_count").toInt() != dia)
                return gagal("counts");
            // The verdict follows the counts: equal, player ahead, or computer ahead.
            const QString putusan = aku == dia  ? QStringLiteral("Tidak ada pilihan lain")
                                    : aku > dia ? QStringLiteral("Player Menang !")
                                                : QStringLiteral("Musuh Menang!");
            if (e.value("verdict").toString() != putusan) return gagal("verdict");
            const QString judul = e.value("title").toString();
            // 60 moves fill the board (4 starting discs plus 60), which takes the title ending in
            // '.'; any earlier end takes the one ending in '!'.
            if (langkah == 60 ? judul != "Permainan Berakhir." : judul != "Permainan Berakhir!")
                return gagal("title");
            // An end before 60 moves is valid only if at least one side has no legal move.
            if (langkah < 60 && (papan.AdaLangkah(pemain) && papan.AdaLangkah(komputer)))
                return gagal("ended while both could move");
            berjalan = false;
            ++selesai;
        } else {
            return gagal("unknown event");
        }
    }
    // A trace cut off mid-game, or with a different game count, fails here even if every line
    // checked out.
    if (berjalan || game != jumlahGame) return -1;
    return selesai;
}

} // namespace

class TestSelfplay : public QObject {
    Q_OBJECT
private slots:
    // Rows vary the player's colour choice and the mistake rate passed to the program.
    void jejakKonsisten_data() {
        QTest::addColumn<QString>("pemain");
        QTest::addColumn<QString>("salah");
        QTest::newRow("alternate") << "alternate"
                                   << "0.1";
        QTest::newRow("black, many mistakes") << "black"
                                              << "0.9";
        QTest::newRow("white, no mistakes") << "white"
                                            << "0";
    }
    void jejakKonsisten() {
        QFETCH(QString, pemain);
        QFETCH(QString, salah);
        // "--trace -" sends the trace to standard output, where Periksa reads it.
        const Hasil h = Jalankan({"--games", "150", "--seed", "42", "--player", pemain,
                                  "--mistakes", salah, "--trace", "-"});
        QCOMPARE(h.kode, 0);
        QCOMPARE(Periksa(h.keluar, 150), 150);
        // With a nonzero mistake rate at least one rejected square is expected in the trace.
        if (salah != "0") QVERIFY(h.keluar.contains("\"type\":\"notice\""));
        // One summary line on standard error.
        QCOMPARE(h.galat.count('\n'), 1);
        QVERIFY(h.galat.startsWith("games=150 moves="));
    }

    // Seed 7 over 400 games must produce passes by both sides and both endings, so those branches
    // of the replay are exercised.
    void passesAndBothEndsOccur() {
        const Hasil h = Jalankan({"--games", "400", "--seed", "7", "--trace", "-"});
        QCOMPARE(h.kode, 0);
        QCOMPARE(Periksa(h.keluar, 400), 400);
        QVERIFY(h.keluar.contains("\"side\":\"computer\""));
        QVERIFY(h.keluar.contains("\"side\":\"player\""));
        QVERIFY(h.keluar.contains("Permainan Berakhir!"));
        QVERIFY(h.keluar.contains("Permainan Berakhir."));
    }

    // The same seed must give identical trace files, and a different seed a different trace.
    void samaBenihSamaJejak() {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.jsonl");
        const QString b = dir.filePath("b.jsonl");
        QCOMPARE(Jalankan({"--games", "60", "--seed", "99", "--trace", a}).kode, 0);
        QCOMPARE(Jalankan({"--games", "60", "--seed", "99", "--trace", b}).kode, 0);
        const Hasil lain = Jalankan({"--games", "60", "--seed", "100", "--trace", "-"});
        QFile fa(a), fb(b);
        QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
        const QByteArray isiA = fa.readAll();
        QVERIFY(!isiA.isEmpty());
        QCOMPARE(isiA, fb.readAll());
        QVERIFY(isiA != lain.keluar);
    }

    // The replay itself must notice a wrong trace.
    void pemeriksaMenolakJejakRusak() {
        const Hasil h = Jalankan({"--games", "3", "--seed", "5", "--trace", "-"});
        QCOMPARE(Periksa(h.keluar, 3), 3);
        QByteArray rusak = h.keluar;
        // Looks for a player event of game 1 that flipped one disc, written with "flips" directly
        // before "game"; the 9 replaced characters are exactly "flips":1 with its quotes.
        const auto i = rusak.indexOf("\"flips\":1,\"game\":1");
        QVERIFY(i >= 0);
        rusak.replace(i, 9, "\"flips\":2");
        // QtTest expects this warning and fails the test if it does not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("player flips"));
        QCOMPARE(Periksa(rusak, 3), -1);
        // Only the end event has a "board" key, so cutting at its last occurrence leaves the final
        // game unfinished and the replay must fail.
        QByteArray terputus = h.keluar.left(h.keluar.lastIndexOf("{\"board"));
        QCOMPARE(Periksa(terputus, 3), -1);
    }

    // Zero games write no trace, and the summary still reports zero moves.
    void nolGame() {
        const Hasil h = Jalankan({"--games", "0", "--trace", "-"});
        QCOMPARE(h.kode, 0);
        QVERIFY(h.keluar.isEmpty());
        QVERIFY(h.galat.startsWith("games=0 moves=0 "));
    }

    // Each bad argument must make the program exit with 2, print nothing on standard output and
    // print one line on standard error that names the offending option or value.
    void argumenSalah_data() {
        QTest::addColumn<QStringList>("argumen");
        QTest::addColumn<QString>("disebut");
        QTest::newRow("unknown flag") << QStringList{"--bogus"} << "bogus";
        QTest::newRow("missing number") << QStringList{"--games"} << "games";
        QTest::newRow("malformed number") << QStringList{"--games", "ten"} << "games";
        QTest::newRow("negative games") << QStringList{"--games=-1"} << "games";
        QTest::newRow("malformed seed") << QStringList{"--seed", "1x"} << "seed";
        QTest::newRow("mistakes above 1") << QStringList{"--mistakes", "1.5"} << "mistakes";
        QTest::newRow("mistakes below 0") << QStringList{"--mistakes=-0.1"} << "mistakes";
        QTest::newRow("bad colour") << QStringList{"--player", "red"} << "player";
        QTest::newRow("stray argument") << QStringList{"extra"} << "extra";
        QTest::newRow("unwritable trace")
            << QStringList{"--trace", "/nonexistent-dir/t.jsonl"} << "trace";
    }
    void argumenSalah() {
        QFETCH(QStringList, argumen);
        QFETCH(QString, disebut);
        const Hasil h = Jalankan(argumen);
        QCOMPARE(h.kode, 2);
        QVERIFY(h.keluar.isEmpty());
        QCOMPARE(h.galat.count('\n'), 1);
        // On failure the message shows the program's standard error.
        QVERIFY2(h.galat.contains(disebut.toUtf8()), h.galat.constData());
    }
};

QTEST_GUILESS_MAIN(TestSelfplay)
#include "test_selfplay.moc"
