// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// kavrisu-selfplay: plays whole games headless between the computer and a
// scripted player, through the game's own turn driver, and can write every
// event as JSON Lines.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flow/permainan.h"
#include "rules/aturan.h"

namespace {

using namespace kavrisu;

enum class WarnaPemain { Hitam, Putih, Bergantian };

// Settings read from the command line; each default here is kept when its option is absent, and
// BacaPilihan checks every given value before the games start.
struct Pilihan {
    long long games = 1000;
    std::uint64_t seed = 0;
    WarnaPemain player = WarnaPemain::Bergantian;
    // Chance, from 0 to 1, that the scripted player opens a turn with a wrong click.
    double mistakes = 0.1;
    // Empty optional means no trace is written; "-" selects stdout.
    std::optional<QString> trace;
};

QJsonArray Petak2(int baris, int kolom) {
    return QJsonArray{baris, kolom};
}

// Builds a 64-character row-major board string starting at row 1, column 1, writing each square as
// '0' plus its value, so values 0 to 9 give one digit each.
QString TeksPapan(const Permainan& g) {
    QString s;
    s.reserve(64);
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c) s.append(QChar(u'0' + g.papan.Petak[r][c]));
    return s;
}

// Plays games through the turn driver: pauses, drawing and boxes cost
// nothing; waits for a click are answered by the scripted player.
class PemainOtomatis final : public Pengamat {
public:
    // The player's generator is seeded with the run seed XORed with a fixed constant, so it starts
    // from a different seed than the computer's generator, which gets the run seed itself.
    PemainOtomatis(Permainan& g, SumberAcak& acakKomputer, std::uint64_t benih, double peluangSalah,
                   std::FILE* jejak)
        : g_(g), mesin_(g, acakKomputer), acakPemain_(benih ^ 0x9E3779B97F4A7C15ULL),
          peluangSalah_(peluangSalah), jejak_(jejak) {
        // Registering as observer routes every Catat* callback of the driver back into this
        // object.
        mesin_.SetelPengamat(this);
    }

    // Runs one whole game to its end; Mulai takes 0 when the scripted player is black and 1 when
    // white, and MainkanTanpaLayar calls Klik at each wait for input.
    void MainkanGame(int nomor, bool pemainHitam) {
        game_ = nomor;
        // Reset so the first click of the new game draws a fresh mistake decision.
        sudahMemutuskan_ = false;
        if (jejak_ != nullptr)
            Tulis(QJsonObject{
                {"type", "start"}, {"game", game_}, {"player", pemainHitam ? "black" : "white"}});
        mesin_.Mulai(pemainHitam ? 0 : 1);
        MainkanTanpaLayar(mesin_, [this] { Klik(); });
    }

    // Totals summed over all games by CatatAkhir and printed by main.
    long long langkah = 0;
    long long menangPemain = 0;
    long long menangKomputer = 0;
    long long seri = 0;

    void Klik() {
        // One click per wait, chosen like a player: sometimes first a wrong
        // square (occupied or illegal), otherwise a random legal one.
        int petak[64];
        int n = 0;
        bool salah = false;
        // The mistake draw happens once per player turn; after a wrong click the flag stays set,
        // so the repeated wait picks a legal square.
        if (!sudahMemutuskan_) {
            sudahMemutuskan_ = true;
            salah = acakPemain_.Berikut() < peluangSalah_;
        }
        const std::uint64_t sah = PetaLangkahSah(g_.papan, g_.papan.WarnaPlayer);
        // With salah false this keeps the squares whose legal bit is 1; with salah true it keeps
        // those whose bit is 0. Bit i becomes a code of row times ten plus column, e.g. i=10 gives
        // row 2, column 3, code 23.
        for (int i = 0; i < 64; ++i)
            if (((sah >> i) & 1U) != static_cast<unsigned>(salah))
                petak[n++] = (i / 8 + 1) * 10 + i % 8 + 1;
        if (n == 0) return; // no wrong square left: the wait is asked again
        auto k = static_cast<int>(acakPemain_.Berikut() * static_cast<float>(n));
        // Clamps k to the last index in case the scaled draw reaches n.
        if (k >= n) k = n - 1;
        const float ukuran = 30.0F;
        // Turns the code back into a pixel at the centre of a 30-pixel cell: code 23 gives
        // x=(3+0.5)*30=105 and y=(2+0.5)*30=75.
        mesin_.LepasMouseBoard((static_cast<float>(petak[k] % 10) + 0.5F) * ukuran,
                               (static_cast<float>(petak[k] / 10) + 0.5F) * ukuran, 30);
    }

    void CatatLangkahPlayer(i16 baris, i16 kolom, i16 balik) override {
        // A move was accepted, so the next player turn gets a new mistake draw.
        sudahMemutuskan_ = false;
        if (jejak_ != nullptr)
            Tulis(QJsonObject{{"type", "player"},
                              {"game", game_},
                              {"move", Petak2(baris, kolom)},
                              {"flips", balik}});
    }

    void CatatPetakDitolak(std::string_view teks, i16 baris, i16 kolom) override {
        if (jejak_ != nullptr)
            Tulis(QJsonObject{{"type", "notice"},
                              {"game", game_},
                              {"text", QString::fromUtf8(teks.data(), qsizetype(teks.size()))},
                              {"square", Petak2(baris, kolom)}});
    }

    void CatatGiliranKomputer(const Permainan& g, const InfoGiliranKomputer& info) override {
        // A pass that found a legal square lists it and records its flips.
        if (info.balikTerbaik > 0) daftarAda_ = true;
        if (jejak_ == nullptr) return;
        QJsonArray bobot;
        for (int r = 1; r <= 8; ++r)
            for (int c = 1; c <= 8; ++c) bobot.append(g.komputer.BobotPetak[r][c]);
        QJsonArray daftar;
        if (daftarAda_) {
            const auto& d = g.komputer.DaftarTerbaik;
            // Reads the tie list from index 0 through indeksAkhir inclusive.
            for (int i = 0; i <= d.indeksAkhir; ++i) daftar.append(Petak2(d.baris[i], d.kolom[i]));
        }
        const auto& j = g.komputer.JendelaCari;
        // Weights are 64 values row-major, the window is written in the order top, left, bottom,
        // right, and pick is null when the computer has no move.
        Tulis(QJsonObject{
            {"type", "computer"},
            {"game", game_},
            {"bobot_in", info.bobotMasuk},
            {"last_player", Petak2(info.barisPlayer, info.kolomPlayer)},
            {"last_computer", Petak2(info.barisMusuh, info.kolomMusuh)},
            {"weights", bobot},
            {"window", QJsonArray{j[SisiAtas], j[SisiKiri], j[SisiBawah], j[SisiKanan]}},
            {"best_weight", info.bobotTerbaik},
            {"best_flips", info.balikTerbaik},
            {"ties", daftar},
            {"pick", info.adaLangkah
                         ? QJsonValue(Petak2(g.komputer.BarisMusuh, g.komputer.KolomMusuh))
                         : QJsonValue(QJsonValue::Null)}});
    }

    void CatatLewat(bool komputer) override {
        if (jejak_ != nullptr)
            Tulis(QJsonObject{{"type", "pass"},
                              {"game", game_},
                              {"side", komputer ? "computer" : "player"},
                              {"text", komputer ? "Lewat!" : "Dilewat aja"}});
    }

    // The result is decided by disc counts: aku above dia counts as a player win, the reverse as a
    // computer win, equal as a draw.
    void CatatAkhir(const Permainan& g, const HasilPermainan& hasil) override {
        langkah += g.papan.JumlahLangkah;
        if (hasil.aku > hasil.dia)
            ++menangPemain;
        else if (hasil.dia > hasil.aku)
            ++menangKomputer;
        else
            ++seri;
        if (jejak_ != nullptr)
            Tulis(QJsonObject{{"type", "end"},
                              {"game", game_},
                              {"title", QString::fromStdString(hasil.judul)},
                              {"moves", g.papan.JumlahLangkah},
                              {"player_count", hasil.aku},
                              {"computer_count", hasil.dia},
                              {"verdict", QString::fromStdString(hasil.putusan)},
                              {"board", TeksPapan(g)}});
    }

private:
    // Writes one compact JSON object followed by a newline, giving one event per line; output is
    // not flushed here, so main checks the final flush.
    void Tulis(const QJsonObject& o) {
        const QByteArray baris = QJsonDocument(o).toJson(QJsonDocument::Compact);
        std::fwrite(baris.constData(), 1, static_cast<std::size_t>(baris.size()), jejak_);
        std::fputc('\n', jejak_);
    }

    Permainan& g_;
    JalankanPermainan mesin_;
    Pembangkit acakPemain_;
    double peluangSalah_;
    std::FILE* jejak_;
    int game_ = 0;
    bool sudahMemutuskan_ = false;
    bool daftarAda_ = false;
};

// Exit status 2 marks a bad option or a trace file that cannot be opened or written.
[[noreturn]] void Gagal(const QString& pesan) {
    std::fprintf(stderr, "kavrisu-selfplay: %s\n", qPrintable(pesan));
    std::exit(2);
}

Pilihan BacaPilihan(const QStringList& argumen) {
    QCommandLineParser p;
    // Lets single-dash words such as -games act as the long option --games.
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption games("games", "Games to play (default 1000).", "N");
    const QCommandLineOption seed("seed", "Seed of the random draws (default: the clock).", "S");
    const QCommandLineOption player("player", "black, white or alternate (default).", "colour");
    const QCommandLineOption mistakes("mistakes", "Chance of a wrong first click (0.1).", "P");
    const QCommandLineOption trace("trace", "Write the trace to FILE (- for stdout).", "FILE");
    p.addOptions({games, seed, player, mistakes, trace});
    if (!p.parse(argumen)) Gagal(p.errorText());
    if (!p.positionalArguments().isEmpty())
        Gagal(QStringLiteral("unexpected argument '%1'").arg(p.positionalArguments().first()));

    Pilihan hasil;
    bool ok = true;
    if (p.isSet(games)) {
        // When an option is repeated, only its last value is used.
        const QString v = p.values(games).last();
        hasil.games = v.toLongLong(&ok);
        if (!ok || hasil.games < 0)
            Gagal(QStringLiteral("--games needs a whole number of 0 or more, not '%1'").arg(v));
    }
    if (p.isSet(seed)) {
        const QString v = p.values(seed).last();
        hasil.seed = v.toULongLong(&ok);
        // Falls back to a signed parse so negative seeds are accepted and wrap, e.g. "-1" becomes
        // 18446744073709551615.
        if (!ok) hasil.seed = static_cast<std::uint64_t>(v.toLongLong(&ok));
        if (!ok) Gagal(QStringLiteral("--seed needs a whole number, not '%1'").arg(v));
    } else {
        // Without --seed the clock's tick count seeds the run, so such runs differ from one
        // another.
        hasil.seed =
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    if (p.isSet(player)) {
        const QString v = p.values(player).last();
        if (v == QLatin1String("black"))
            hasil.player = WarnaPemain::Hitam;
        else if (v == QLatin1String("white"))
            hasil.player = WarnaPemain::Putih;
        else if (v == QLatin1String("alternate"))
            hasil.player = WarnaPemain::Bergantian;
        else
            Gagal(QStringLiteral("--player must be black, white or alternate, not '%1'").arg(v));
    }
    if (p.isSet(mistakes)) {
        const QString v = p.values(mistakes).last();
        hasil.mistakes = v.toDouble(&ok);
        // The negated range test also rejects NaN, which fails both comparisons.
        if (!ok || !(hasil.mistakes >= 0.0 && hasil.mistakes <= 1.0))
            Gagal(QStringLiteral("--mistakes needs a number from 0 to 1, not '%1'").arg(v));
    }
    if (p.isSet(trace)) {
        hasil.trace = p.values(trace).last();
        if (hasil.trace->isEmpty()) Gagal(QStringLiteral("--trace needs a file name"));
    }
    return hasil;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Pilihan pilihan = BacaPilihan(QCoreApplication::arguments());

    std::FILE* jejak = nullptr;
    // Owns only a file opened here, closing it with fclose at exit; stdout is used through jejak
    // alone and is never placed in berkas.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> berkas(nullptr, std::fclose);
    if (pilihan.trace) {
        if (*pilihan.trace == QLatin1String("-")) {
            jejak = stdout;
        } else {
            berkas.reset(std::fopen(QFile::encodeName(*pilihan.trace).constData(), "wb"));
            if (!berkas) Gagal(QStringLiteral("--trace: cannot write '%1'").arg(*pilihan.trace));
            jejak = berkas.get();
        }
    }

    auto g = std::make_unique<Permainan>();
    // The computer's generator is created once and shared by all games, so each game continues the
    // same random stream instead of restarting it.
    Pembangkit acakKomputer(pilihan.seed);
    PemainOtomatis layar(*g, acakKomputer, pilihan.seed, pilihan.mistakes, jejak);

    const auto mulai = std::chrono::steady_clock::now();
    for (long long n = 1; n <= pilihan.games; ++n) {
        // With alternate, odd-numbered games give the scripted player black and even ones white.
        bool hitam = pilihan.player == WarnaPemain::Hitam ||
                     (pilihan.player == WarnaPemain::Bergantian && n % 2 == 1);
        layar.MainkanGame(static_cast<int>(n), hitam);
    }
    const double detik =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - mulai).count();

    // A failed flush turns buffered write errors into a failure exit before the summary.
    if (jejak != nullptr && std::fflush(jejak) != 0) Gagal(QStringLiteral("--trace: write failed"));
    std::fprintf(stderr,
                 "games=%lld moves=%lld player_wins=%lld computer_wins=%lld draws=%lld "
                 "seconds=%.3f games_per_second=%.0f\n",
                 pilihan.games, layar.langkah, layar.menangPemain, layar.menangKomputer, layar.seri,
                 detik, detik > 0 ? static_cast<double>(pilihan.games) / detik : 0.0);
    return 0;
}
