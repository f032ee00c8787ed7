// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog: "Hitam" or "Putih" before each game.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kavrisu {

class Dialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int LebarKlien = 312;
    static constexpr int TinggiKlien = 186;

    explicit Dialog(QWidget* parent = nullptr);

    // Index of the option clicked last since the window was built: 0 "Hitam",
    // 1 "Putih".
    std::int16_t Pilihanmu() const { return pilihanmu_; }
    // True when the dialog was last left with DialogOk.
    bool TombolOK() const { return result() == QDialog::Accepted; }

    // Shows the dialog modally, centred on the screen, and returns at once;
    // finished() tells when it is hidden again. A window closed with its
    // close box is built afresh first.
    void TampilkanModal();

    QLabel& Label1() { return *label1_; }
    QRadioButton& Pilihan(int i) { return *pilihan_.at(static_cast<std::size_t>(i)); }
    QPushButton& DialogOk() { return *dialogOk_; }
    QPushButton& DialogKembali() { return *dialogKembali_; }
    QLabel& Image1() { return *image1_; }

    // The close box and Escape leave the dialog as DialogKembali does; the
    // window is then built afresh at the next showing.
    void reject() override;

protected:
    // Return presses OK (Kembali when that has the focus); Escape is
    // Kembali.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Muat();

    QLabel* label1_ = nullptr;
    std::array<QRadioButton*, 2> pilihan_{};
    QButtonGroup* grup_ = nullptr;
    QPushButton* dialogOk_ = nullptr;
    QPushButton* dialogKembali_ = nullptr;
    QLabel* image1_ = nullptr;
    std::int16_t pilihanmu_ = 0;
    bool perluDibangun_ = true;
};

} // namespace kavrisu
