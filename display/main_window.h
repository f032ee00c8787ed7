// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game screen: the board, the turn labels, the colour/quit command and
// Keluar. It owns all game data and is the screen the turn driver runs on.
#pragma once

#include <QWidget>
#include <array>

#include "display/letak_jendela.h"
#include "display/papan_aktif.h"
#include "flow/permainan.h"
#include "opponent/acak.h"

class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;

namespace kavrisu {

class Dialog;
class Permukaan;

// Colours of the turn labels: the text the player reads is the top label's
// own colour, dark grey on white (contrast ratio 10.4 : 1).
inline constexpr WarnaRgb WarnaTeksGiliran = 0x404040;
inline constexpr WarnaRgb WarnaLatarGiliran = 0xFFFFFF;
inline constexpr WarnaRgb WarnaMukaTombol = 0xC0C0C0;

class Main : public QWidget, public Layar {
    Q_OBJECT
public:
    // The client area's size, that of its place (letak_jendela.h).
    static constexpr int LebarKlien = LetakMain.width();
    static constexpr int TinggiKlien = LetakMain.height();

    // Builds the window's controls; Muat then loads it.
    explicit Main(QWidget* parent = nullptr);
    ~Main() override;

    // The load handler: square size, opening board, background, then shows
    // the window. Whoever fades the window in sets the fade up first.
    void Muat();

    // What the turn driver asks for; none of these waits.
    void TulisPesan(std::string_view teks, WarnaRgb warna) override;
    void GambarBoard() override;
    void TandaiPetak(i16 baris, i16 kolom) override;
    void SalinBoardCom() override;
    void PesanBukanPetak() override;
    void KotakHasil(const HasilPermainan& hasil) override;
    void SetelTombolPilihWarna(std::string_view caption) override;

    // The background texture: the tile is speckled once (seeding the game's
    // generator from the clock), then tiled onto the window background.
    void GambarLatar();

    // Click of PilihWarna: start a game through the colour dialog, or quit
    // the running one after asking. Returns at once; the answer of the
    // dialog or the box carries on.
    void PerintahPilihWarna();

    // Carries out one step of the turn driver: its drawing and boxes now,
    // its pause on the one single-shot timer.
    void Jalankan(const Keluaran& k);

    // Game data and controls, for the game flow and for inspection.
    Permainan& Data() { return g_; }
    JalankanPermainan& Mesin() { return mesin_; }
    QTimer& TimerPermainan() { return *timer_; }
    Pembangkit& Generator() { return acak_; }
    i16 UkuranPetak() const { return ukuranPetak_; }
    bool LatarDibuat() const { return latarDibuat_; }
    PapanAktif& BoardAktif() { return *boardAktif_; }
    Permukaan& BoardCom() { return *boardCom_; }
    Permukaan& BoardBG() { return *boardBG_; }
    Permukaan& LatarJendela() { return *latar_; }
    QLabel& PesanGiliran(int i) { return *pesanGiliran_.at(static_cast<std::size_t>(i)); }
    QPushButton& PilihWarna() { return *pilihWarna_; }
    QPushButton& Keluar() { return *keluar_; }
    QWidget& Frame1() { return *frame1_; }
    // The colour dialog; null until the first game start asks for it.
    Dialog* DialogWarna() { return dialog_; }

    // The peek at the previous position, by mouse on a turn label or by
    // holding the I key: the peek board lies over the board while it lasts.
    // When it ends, a screen reader says what the last move changed.
    void MulaiIntip();
    void AkhiriIntip();
    void UmumkanIntip();

    // What the S key has a screen reader say: the disc counts, the player's
    // colour once a game was started and the turn message.
    QString TeksSkor() const;

signals:
    // The close box or Keluar: the program is to end. The window itself
    // stays; the game stops at once.
    void TutupDiminta();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objek, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void BangunKontrol();
    // Shows a box modally without waiting; jawab gets the button pressed.
    void BukaKotak(const QString& judul, const QString& teks, int tombol, void (Main::*jawab)(int));
    void KotakGameDitutup(int tombol);
    void JawabUdahan(int tombol);
    void DialogSelesai();

    Permainan g_;
    Pembangkit acak_;
    JalankanPermainan mesin_{g_, acak_};
    QTimer* timer_ = nullptr;
    i16 ukuranPetak_ = 0;
    bool latarDibuat_ = false;

    Permukaan* latar_ = nullptr;
    PapanAktif* boardAktif_ = nullptr;
    Permukaan* boardCom_ = nullptr;
    Permukaan* boardBG_ = nullptr;
    std::array<QLabel*, 2> pesanGiliran_{};
    QWidget* frame1_ = nullptr;
    QPushButton* pilihWarna_ = nullptr;
    QPushButton* keluar_ = nullptr;
    Dialog* dialog_ = nullptr;
    bool intipKunci_ = false;
};

} // namespace kavrisu
