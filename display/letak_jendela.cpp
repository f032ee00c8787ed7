// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/letak_jendela.h"

#include "display/kwin.h"
#include "display/server_x.h"
#include "display/sway.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace kavrisu {

QRect GeserKeDalam(QRect jendela, const QRect& luas) {
    if (luas.isEmpty()) return jendela;
    // Right and bottom first, so that a window larger than the area ends with
    // its left and top edges inside.
    if (jendela.right() > luas.right()) jendela.moveRight(luas.right());
    if (jendela.bottom() > luas.bottom()) jendela.moveBottom(luas.bottom());
    if (jendela.left() < luas.left()) jendela.moveLeft(luas.left());
    if (jendela.top() < luas.top()) jendela.moveTop(luas.top());
    return jendela;
}

LetakJendela AturLetak(const QRect& depan, const QRect& main, const QRect& luas) {
    LetakJendela hasil{GeserKeDalam(depan, luas), GeserKeDalam(main, luas)};
    const int jarak = main.left() - depan.left();
    if (hasil.main.left() - hasil.depan.left() < jarak) {
        QRect kiri = hasil.depan;
        kiri.moveLeft(hasil.main.left() - jarak);
        hasil.depan = GeserKeDalam(kiri, luas);
    }
    return hasil;
}

namespace {

// The Motif hints every X11 window manager reads: the window can be moved,
// minimised and closed, not resized or maximised; its frame has a border, a
// title and a window menu and no resize handles. (Qt's own hints for these
// windows leave resizing allowed and minimising not.)
void MintaUkuranTetap(QWidget* jendela) {
    enum : std::uint32_t {
        PakaiFungsi = 1U << 0,
        PakaiHiasan = 1U << 1,
        FungsiGeser = 1U << 2,
        FungsiKecilkan = 1U << 3,
        FungsiTutup = 1U << 5,
        HiasanTepi = 1U << 1,
        HiasanJudul = 1U << 3,
        HiasanMenu = 1U << 4,
    };
    TulisPetunjukMotif(jendela,
                       {PakaiFungsi | PakaiHiasan, FungsiGeser | FungsiKecilkan | FungsiTutup,
                        HiasanTepi | HiasanJudul | HiasanMenu, 0, 0});
}
// The frame the window manager puts around JENDELA: its own once it has been
// framed, else that of another framed window of the program (the same window
// manager frames them alike), else none.
QMargins Bingkai(const QWidget* jendela) {
    // The platform window's own account, which follows the window manager
    // (the widget keeps the frame it saw first).
    const auto bingkai = [](const QWidget* w) {
        const QWindow* h = w->windowHandle();
        return h == nullptr ? QMargins() : h->frameMargins();
    };
    if (const QMargins m = bingkai(jendela); !m.isNull()) return m;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != jendela && w->isVisible())
            if (const QMargins m = bingkai(w); !m.isNull()) return m;
    return {};
}

class PenjagaJendela final : public QObject {
public:
    PenjagaJendela(QWidget* jendela, PeranJendela peran)
        : QObject(jendela), jendela_(jendela), peran_(peran) {
        jendela->installEventFilter(this);
        Semua().push_back(this);
    }
    PenjagaJendela(const PenjagaJendela&) = delete;
    PenjagaJendela& operator=(const PenjagaJendela&) = delete;
    ~PenjagaJendela() override { std::erase(Semua(), this); }

    // Every window kept on its screen.
    static std::vector<PenjagaJendela*>& Semua() {
        static std::vector<PenjagaJendela*> semua;
        return semua;
    }

    PeranJendela Peran() const { return peran_; }
    bool Tampak() const { return jendela_->isVisible(); }

    // The window, frame included, lies wholly on the available area of the
    // screen its rule places it on.
    bool DiLayar() const {
        const QScreen* layar = Layar();
        return layar == nullptr || layar->availableGeometry().contains(
                                       jendela_->geometry().marginsAdded(Bingkai(jendela_)));
    }

    // Places the window by its rule (see letak_jendela.h).
    void Tempatkan() {
        const QScreen* layar = Layar();
        if (layar == nullptr) return;
        const QMargins m = Bingkai(jendela_);
        QRect klien;
        if (peran_ == PeranJendela::Lain) {
            klien = GeserKeDalam(jendela_->geometry().marginsAdded(m), layar->availableGeometry())
                        .marginsRemoved(m);
        } else {
            const LetakJendela l = AturLetak(LetakDepan.marginsAdded(m), LetakMain.marginsAdded(m),
                                             layar->availableGeometry());
            klien = (peran_ == PeranJendela::Depan ? l.depan : l.main).marginsRemoved(m);
        }
        // sway centres every window it floats, whatever place it asked
        // for, again at every request: there the place is asked for
        // through sway's own commands only, dialogs and boxes where Qt put
        // them (over their owner, or the colour dialog in the middle of the
        // screen).
        QPoint tempat = klien.topLeft();
        if (peran_ == PeranJendela::Lain)
            tempat = GeserKeDalam(QRect(tujuan_, jendela_->size()).marginsAdded(m),
                                  layar->availableGeometry())
                         .marginsRemoved(m)
                         .topLeft();
        // A message box goes over its owner's window (natively on Wayland Qt
        // does not know where that is).
        const QWidget* induk = nullptr;
        if (qobject_cast<const QMessageBox*>(jendela_) != nullptr && jendela_->parentWidget())
            induk = jendela_->parentWidget()->window();
        if (TempatkanDiSway(*jendela_, tempat, induk) || TempatkanDiKWin(*jendela_, tempat, induk))
            return;
        if (klien.topLeft() != jendela_->geometry().topLeft())
            jendela_->setGeometry(QRect(klien.topLeft(), jendela_->size()));
    }

    static constexpr qint64 BatasPeriksaMs = 1500;

protected:
    bool eventFilter(QObject* objek, QEvent* e) override {
        if (objek != jendela_) return false;
        switch (e->type()) {
        case QEvent::Show:
            if (!e->spontaneous()) {
                MintaUkuranTetap(jendela_);
                IkutiKeadaan();
                // Dialogs and message boxes are placed by their own show
                // handler, after this one; they are checked once framed.
                if (peran_ != PeranJendela::Lain) Tempatkan();
                tujuan_ = jendela_->geometry().topLeft();
                periksa_ = true;
                jam_.start();
                // Some window managers report where they put a new window
                // only a while after framing it.
                QTimer::singleShot(BatasPeriksaMs / 15, this, [this] { Tempatkan(); });
                QTimer::singleShot(BatasPeriksaMs / 3, this, [this] { Tempatkan(); });
                QTimer::singleShot(BatasPeriksaMs, this, [this] { Tempatkan(); });
            }
            break;
        case QEvent::Paint:
            // The first paint comes after the window manager has framed the
            // window: its frame is known now.
            if (periksa_) {
                periksa_ = false;
                Tempatkan();
            }
            break;
        case QEvent::Move:
            // Qt's own moves: where a dialog's show handler puts it.
            if (!e->spontaneous()) tujuan_ = jendela_->geometry().topLeft();
            // A window manager may still put the window where it was first
            // asked to be, after the move made before it was mapped; the
            // place is checked again while the window is new.
            if (jam_.isValid() && !jam_.hasExpired(BatasPeriksaMs)) Tempatkan();
            break;
        case QEvent::Resize:
            // Back from a maximised or full-screen state to its own size: the
            // size is fixed again.
            if (ukuranDilepas_.isValid() && jendela_->size() == ukuranDilepas_ &&
                !(jendela_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                jendela_->setFixedSize(ukuranDilepas_);
                ukuranDilepas_ = QSize();
            }
            break;
        case QEvent::WindowStateChange:
            if (jendela_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
                QTimer::singleShot(0, jendela_, [w = QPointer<QWidget>(jendela_)] {
                    if (w)
                        w->setWindowState(w->windowState() &
                                          ~(Qt::WindowMaximized | Qt::WindowFullScreen));
                });
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // On Wayland a compositor that is asked to maximise a window (Qt's own
    // title bar offers it) may insist that the window takes the size it
    // gives, and ends the program otherwise. The request is answered as
    // asked: the size limits are lifted as it is made, before the
    // compositor answers, and the window is then set back to its own size
    // (above), where its size is fixed again.
    void IkutiKeadaan() {
        QWindow* w = jendela_->windowHandle();
        if (w == nullptr || diikuti_ || !QGuiApplication::platformName().startsWith(u"wayland"))
            return;
        diikuti_ = true;
        connect(w, &QWindow::windowStateChanged, this, [this](Qt::WindowState keadaan) {
            if ((keadaan != Qt::WindowMaximized && keadaan != Qt::WindowFullScreen) ||
                ukuranDilepas_.isValid() || jendela_->minimumSize() != jendela_->maximumSize())
                return;
            ukuranDilepas_ = jendela_->maximumSize();
            jendela_->setMinimumSize(0, 0);
            jendela_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        });
    }

    // The screen the window's rule places it on: the title window's and the
    // game screen's is the one under the title window's place (else
    // the primary one), a dialog's its own.
    const QScreen* Layar() const {
        if (peran_ == PeranJendela::Lain) return jendela_->screen();
        const QScreen* layar = QGuiApplication::screenAt(LetakDepan.center());
        return layar != nullptr ? layar : QGuiApplication::primaryScreen();
    }

    QWidget* jendela_;
    PeranJendela peran_;
    bool periksa_ = false;
    bool diikuti_ = false;
    // Where Qt last put the window itself (not the window manager).
    QPoint tujuan_;
    // The fixed size, while the limits are lifted.
    QSize ukuranDilepas_;
    QElapsedTimer jam_;
};

// Runs the windows' rules again when a screen changes its size, its
// available area or its scale, when a screen comes or goes, or when another
// becomes the primary one. A window still wholly on its screen stays where it
// is (its user may have put it there), except that the title window and the
// game screen are placed again together when either of them is not: the
// title window's place follows the game screen's.
class PemantauLayar final : public QObject {
public:
    explicit PemantauLayar(QObject* induk) : QObject(induk) {
        for (QScreen* layar : QGuiApplication::screens()) Ikuti(layar);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* layar) {
            Ikuti(layar);
            Berubah();
        });
        connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { Berubah(); });
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { Berubah(); });
    }

private:
    void Ikuti(QScreen* layar) {
        const auto berubah = [this] { Berubah(); };
        connect(layar, &QScreen::geometryChanged, this, berubah);
        connect(layar, &QScreen::availableGeometryChanged, this, berubah);
        connect(layar, &QScreen::logicalDotsPerInchChanged, this, berubah);
    }

    // One check once the change's events have been handled (several signals
    // come for one change), and one more after a while, as after a window's
    // first showing: some window managers move windows of a changed screen
    // themselves, late.
    void Berubah() {
        if (tertunda_) return;
        tertunda_ = true;
        QTimer::singleShot(0, this, [this] {
            tertunda_ = false;
            Periksa();
        });
        QTimer::singleShot(PenjagaJendela::BatasPeriksaMs, this, [] { Periksa(); });
    }

    static void Periksa() {
        std::vector<PenjagaJendela*> tampak;
        for (PenjagaJendela* p : PenjagaJendela::Semua())
            if (p->Tampak()) tampak.push_back(p);
        const bool pasanganKeluar = std::any_of(tampak.begin(), tampak.end(), [](const auto* p) {
            return p->Peran() != PeranJendela::Lain && !p->DiLayar();
        });
        for (PenjagaJendela* p : tampak)
            if (p->Peran() == PeranJendela::Lain ? !p->DiLayar() : pasanganKeluar) p->Tempatkan();
    }

    bool tertunda_ = false;
};

} // namespace

void JagaJendela(QWidget* jendela, PeranJendela peran) {
    new PenjagaJendela(jendela, peran);
    static QPointer<PemantauLayar> pemantau;
    if (pemantau == nullptr) pemantau = new PemantauLayar(qGuiApp);
}

} // namespace kavrisu
