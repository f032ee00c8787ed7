// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/dialog.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "display/huruf.h"
#include "display/ikon.h"
#include "display/kontrol.h"
#include "display/kotak.h"
#include "display/letak_jendela.h"
#include "resources/sumber_daya.h"

namespace kavrisu {

namespace {

// An option button that takes a click anywhere in its rectangle, not only on
// its indicator and caption.
class TombolPilihan final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& titik) const override { return rect().contains(titik); }

    // The arrow keys move between the two options and select the one they
    // reach: left and up to Hitam, right and down to Putih.
    void keyPressEvent(QKeyEvent* e) override {
        const int kunci = e->key();
        const bool keKiri = kunci == Qt::Key_Left || kunci == Qt::Key_Up;
        const bool keKanan = kunci == Qt::Key_Right || kunci == Qt::Key_Down;
        if (group() == nullptr || (!keKiri && !keKanan)) {
            QRadioButton::keyPressEvent(e);
            return;
        }
        e->accept();
        if (QAbstractButton* tujuan = group()->button(keKiri ? 0 : 1)) {
            tujuan->setFocus(keKiri ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            if (!tujuan->isChecked()) tujuan->click();
        }
    }
};

} // namespace

Dialog::Dialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    MuatSumberDaya();
    setWindowTitle(QStringLiteral("Kavrisu Classic"));
    setFixedSize(LebarKlien, TinggiKlien);
    // Centred on the screen by TampilkanModal, kept wholly on it.
    JagaJendela(this, PeranJendela::Lain);
    setAutoFillBackground(true);
    SetelWarna(this, QPalette::Window, Qt::black);
    PasangIkonDanKursor(this);

    // Created from the bottom of the stacking order up.
    image1_ = new QLabel(this);
    image1_->setGeometry(0, 64, 312, 128);
    image1_->setPixmap(GambarProgram(QStringLiteral("dialog.png")));
    image1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    label1_ = new QLabel(QStringLiteral("M a u  p i l i h  w a r n a  a p a  ?"), this);
    label1_->setGeometry(32, 24, 265, 25);
    label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label1_->setFont(FontLucidaConsole(9, false));
    SetelWarna(label1_, QPalette::WindowText, QColor(0, 192, 0));

    grup_ = new QButtonGroup(this);
    grup_->setExclusive(true);
    const std::array<QString, 2> caption = {QStringLiteral("Hitam"), QStringLiteral("Putih")};
    const std::array<QRect, 2> tempat = {QRect(56, 48, 89, 25), QRect(184, 48, 89, 25)};
    for (std::size_t i = 0; i < pilihan_.size(); ++i) {
        auto* pilihan = new TombolPilihan(caption.at(i), this);
        pilihan->setGeometry(tempat.at(i));
        pilihan->setFont(FontLucidaConsole(12, true));
        pilihan->setAutoFillBackground(true);
        // Buttons fill their background from the button colour.
        SetelWarna(pilihan, QPalette::Window, Qt::black);
        SetelWarna(pilihan, QPalette::Button, Qt::black);
        SetelWarna(pilihan, QPalette::WindowText, Qt::white);
        grup_->addButton(pilihan, static_cast<int>(i));
        connect(pilihan, &QRadioButton::toggled, this, [this, i](bool terpilih) {
            if (terpilih) pilihanmu_ = static_cast<std::int16_t>(i);
        });
        pilihan_.at(i) = pilihan;
    }

    dialogOk_ = BuatTombol(this, QStringLiteral("OK"), QRect(120, 96, 73, 25), Qt::white);
    dialogKembali_ =
        BuatTombol(this, QStringLiteral("Kembali"), QRect(120, 128, 73, 25), QColor(192, 192, 192));
    // Both only hide the window; the result tells which one it was.
    connect(dialogOk_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(dialogKembali_, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    label1_->setAccessibleName(QStringLiteral("Mau pilih warna apa ?"));
    image1_->setAccessibleName(QString());

    setTabOrder(pilihan_[0], pilihan_[1]);
    setTabOrder(pilihan_[1], dialogOk_);
    setTabOrder(dialogOk_, dialogKembali_);
}

void Dialog::Muat() {
    pilihanmu_ = 0;
    // Neither option selected, as in a fresh window.
    grup_->setExclusive(false);
    for (auto* pilihan : pilihan_) pilihan->setChecked(false);
    grup_->setExclusive(true);
    pilihanmu_ = 0;
    pilihan_[0]->setFocus();
}

void Dialog::TampilkanModal() {
    if (perluDibangun_) {
        Muat();
        const QScreen* layar = QGuiApplication::primaryScreen();
        if (parentWidget() != nullptr && parentWidget()->screen() != nullptr) {
            layar = parentWidget()->screen();
        }
        if (layar != nullptr) {
            const QRect luas = layar->geometry();
            setGeometry(luas.x() + (luas.width() - LebarKlien) / 2,
                        luas.y() + (luas.height() - TinggiKlien) / 2, LebarKlien, TinggiKlien);
        }
        perluDibangun_ = false;
    }
    // Modal for the whole program, as the message boxes are; the caller
    // goes on from finished().
    setResult(QDialog::Rejected);
    BukaModal(this);
}

void Dialog::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() != Qt::NoModifier && e->modifiers() != Qt::KeypadModifier) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        if (e->isAutoRepeat()) return;
        if (focusWidget() == dialogKembali_)
            dialogKembali_->click();
        else
            dialogOk_->click();
        return;
    case Qt::Key_Escape:
        e->accept();
        if (!e->isAutoRepeat()) dialogKembali_->click();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void Dialog::reject() {
    perluDibangun_ = true;
    QDialog::reject();
}

} // namespace kavrisu
