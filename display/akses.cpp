// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/akses.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "display/papan_aktif.h"
#include "display/pesan_qt.h"

namespace kavrisu {

namespace {

// Rows and columns of the playing area run 1..SisiPapan; index 0 is the label strip, so every loop
// and bounds check here starts at 1.
constexpr int SisiPapan = 8;
// The board list always reports exactly this many children; child index i stands for row i / 8 +
// 1, column i % 8 + 1.
constexpr int JumlahPetak = SisiPapan * SisiPapan;
// Announcements a window keeps in turn: Orca reads an object's text when it
// gets to its event, so each of several quick announcements needs an object
// of its own.
constexpr int JumlahKabar = 4;

// Windows carrying this property set to true are the only ones the factory and AksesUntuk treat as
// announcement windows.
const char* const PropertiJendela = "kavrisuJendelaAkses";
// On a label, the mere presence of this property marks it as a turn label; its boolean value says
// whether the label is covered.
const char* const PropertiPesan = "kavrisuPesanTertutup";

// Where square (row, column) lies on the screen; row or column 0 is the
// label strip.
QRect TempatPetak(const PapanAktif& papan, int baris, int kolom) {
    // The picture is centred in the widget, and the same margin is used for both axes. For
    // example, width 400 and LebarGambar 360 give tepi 20; with u 40, square (1, 1) starts at
    // local (60, 60) before mapping to the screen.
    const int u = papan.UkuranPetak();
    const int tepi = (papan.width() - papan.LebarGambar()) / 2;
    return {papan.mapToGlobal(QPoint(tepi + u * kolom, tepi + u * baris)), QSize(u, u)};
}

// An accessible part without an object of its own and without children.
class AksesDaun : public QAccessibleInterface {
public:
    // With no QObject, these parts cannot be found through queryAccessibleInterface. They are
    // reached only through the Id they were registered under, and their window comes from walking
    // up the parent chain.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* induk = parent();
        return induk == nullptr ? nullptr : induk->window();
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
};

// --- Windows and announcements -------------------------------------------------

// One announcement: a notification whose name is the text last announced
// through it.
class AksesKabar final : public AksesDaun {
public:
    // The QPointer makes isValid turn false once the window is destroyed. The parent is looked up
    // by Id on each call, so it yields null after the status bar's interface is deleted.
    AksesKabar(QWidget* jendela, QAccessible::Id induk) : jendela_(jendela), induk_(induk) {}

    bool isValid() const override { return !jendela_.isNull(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::accessibleInterface(induk_);
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    // Only Name carries the text; the ObjectShow event sent by Kirim is what makes a screen reader
    // read it.
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? teks_ : QString();
    }
    QRect rect() const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

    // This only stores the text and sends no event; AksesJendela::Kirim decides whether an event
    // follows.
    void SetelTeks(const QString& teks) { teks_ = teks; }

private:
    QPointer<QWidget> jendela_;
    QAccessible::Id induk_;
    QString teks_;
};

// The status bar that holds a window's announcements. It has no widget and
// takes no room: the window shows nothing of it.
class AksesPengumuman final : public AksesDaun {
public:
    explicit AksesPengumuman(QWidget* jendela) : jendela_(jendela) {}
    // Deletes the announcements it registered; a zero Id marks a slot that BuatKabar never filled.
    ~AksesPengumuman() override {
        for (QAccessible::Id id : kabar_) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }
    AksesPengumuman(const AksesPengumuman&) = delete;
    AksesPengumuman& operator=(const AksesPengumuman&) = delete;

    // Made once it is registered: the announcements name it as their parent.
    void BuatKabar(QAccessible::Id diri) {
        // Each slot gets a fresh AksesKabar whose parent Id is diri. This must therefore run after
        // registerAccessibleInterface has returned the status bar's own Id.
        for (QAccessible::Id& id : kabar_)
            id = QAccessible::registerAccessibleInterface(new AksesKabar(jendela_, diri));
    }

    bool isValid() const override { return !jendela_.isNull(); }
    QAccessibleInterface* parent() const override {
        // For a window marked by PasangAksesJendela, this resolves through the factory to its
        // AksesJendela.
        return QAccessible::queryAccessibleInterface(jendela_.data());
    }
    int childCount() const override { return JumlahKabar; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= JumlahKabar) return nullptr;
        return QAccessible::accessibleInterface(kabar_.at(static_cast<std::size_t>(index)));
    }
    // Identity is decided by pointer, comparing against each slot's interface looked up by Id.
    int indexOfChild(const QAccessibleInterface* anak) const override {
        for (int i = 0; i < JumlahKabar; ++i) {
            if (child(i) == anak) return i;
        }
        return -1;
    }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }
    QString text(QAccessible::Text /*t*/) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::State state() const override { return {}; }

    // The announcement that is due next, and the turn moved on.
    AksesKabar* Berikut() {
        // jumlah_ counts every announcement ever made, and its remainder picks the slot. For
        // example, the fifth announcement (jumlah_ 4) reuses slot 0 and overwrites the oldest
        // text.
        auto* kabar = static_cast<AksesKabar*>(child(static_cast<int>(jumlah_ % JumlahKabar)));
        ++jumlah_;
        return kabar;
    }
    // The texts they hold, oldest first.
    QStringList Urut() const {
        QStringList teks;
        // Starts JumlahKabar back from the newest, or at 0 while fewer have been made. For
        // example, jumlah_ 6 walks k from 2 to 5, so it reads slots 2, 3, 0, 1, oldest first.
        for (unsigned k = jumlah_ < JumlahKabar ? 0 : jumlah_ - JumlahKabar; k < jumlah_; ++k)
            teks << child(static_cast<int>(k % JumlahKabar))->text(QAccessible::Name);
        return teks;
    }

private:
    QPointer<QWidget> jendela_;
    std::array<QAccessible::Id, JumlahKabar> kabar_{};
    unsigned jumlah_ = 0;
};

// A top-level window: role Window, so that it reads as a window with its
// title, with its announcements' status bar as its last child.
class AksesJendela final : public QAccessibleWidget {
public:
    // The status bar is registered before BuatKabar runs, because the announcements need its Id as
    // their parent.
    explicit AksesJendela(QWidget* jendela) : QAccessibleWidget(jendela, QAccessible::Window) {
        auto* pengumuman = new AksesPengumuman(jendela);
        pengumuman_ = QAccessible::registerAccessibleInterface(pengumuman);
        pengumuman->BuatKabar(pengumuman_);
    }
    // Deleting the status bar's interface runs its destructor, which deletes the announcements in
    // turn.
    ~AksesJendela() override { QAccessible::deleteAccessibleInterface(pengumuman_); }
    AksesJendela(const AksesJendela&) = delete;
    AksesJendela& operator=(const AksesJendela&) = delete;

    // The status bar is appended after the widget's own children, at the index equal to their
    // count; child and indexOfChild keep to that same position.
    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface* child(int index) const override {
        const int widget = QAccessibleWidget::childCount();
        if (index == widget) return QAccessible::accessibleInterface(pengumuman_);
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* anak) const override {
        if (anak == QAccessible::accessibleInterface(pengumuman_))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(anak);
    }

    // While another window is active, the text waits in a queue that keeps only the newest
    // JumlahKabar entries. For example, six announcements made while a dialog is open leave the
    // last four queued.
    void Umumkan(const QString& teks) {
        if (!widget()->isActiveWindow()) {
            tertunda_.push_back(teks);
            while (tertunda_.size() > JumlahKabar) tertunda_.pop_front();
            return;
        }
        Kirim(teks);
    }
    // Sending stops if the window loses activation partway through; the rest stay queued for the
    // next activation.
    void KirimTertunda() {
        while (!tertunda_.empty() && widget()->isActiveWindow()) {
            Kirim(tertunda_.front());
            tertunda_.pop_front();
        }
    }
    // Reports what the status bar holds, so texts still waiting in tertunda_ are not included.
    QStringList Dibuat() const {
        return static_cast<AksesPengumuman*>(QAccessible::accessibleInterface(pengumuman_))->Urut();
    }

private:
    // The text is stored in the next slot even when no assistive client is active, so
    // PengumumanTerakhir still reports it. Only the ObjectShow event is skipped in that case.
    void Kirim(const QString& teks) {
        auto* pengumuman =
            static_cast<AksesPengumuman*>(QAccessible::accessibleInterface(pengumuman_));
        AksesKabar* kabar = pengumuman->Berikut();
        kabar->SetelTeks(teks);
        if (!QAccessible::isActive()) return;
        QAccessibleEvent e(kabar, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&e);
    }

    QAccessible::Id pengumuman_ = 0;
    std::deque<QString> tertunda_;
};

// The property check limits the lookup to windows set up by PasangAksesJendela. The dynamic_cast
// returns null if the interface Qt hands back is not an AksesJendela.
AksesJendela* AksesUntuk(QWidget* jendela) {
    if (jendela == nullptr || !jendela->property(PropertiJendela).toBool()) return nullptr;
    return dynamic_cast<AksesJendela*>(QAccessible::queryAccessibleInterface(jendela));
}

// Makes the announcements that waited once the window is active again, on
// the next pass of the event loop: after the screen reader has been told
// that the window is active.
class PenungguAktif final : public QObject {
public:
    // Parented to the window, so the filter is destroyed with it.
    explicit PenungguAktif(QWidget* jendela) : QObject(jendela) {}

protected:
    bool eventFilter(QObject* objek, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) {
            // The QPointer catches a window destroyed before the zero-delay timer fires; the timer
            // runs on the next pass of the event loop.
            QPointer<QWidget> jendela = static_cast<QWidget*>(objek);
            QTimer::singleShot(0, this, [jendela] {
                if (AksesJendela* akses = AksesUntuk(jendela.data())) akses->KirimTertunda();
            });
        }
        // The event is passed on unchanged, so activation handling by the window itself is
        // unaffected.
        return QObject::eventFilter(objek, e);
    }
};

// --- Turn labels -------------------------------------------------------------------

// A turn label: its text as a text object.
class AksesPesan final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AksesPesan(QLabel* label, bool tertutup)
        : QAccessibleWidget(label, QAccessible::StaticText), tertutup_(tertutup) {}

    // Name always comes from the label's current text, read on each call rather than cached.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Teks();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        // A covered label stays in the tree but is reported as invisible.
        if (tertutup_) s.invisible = true;
        return s;
    }
    // Exposing the text interface is what lets a client read the label as text and apply the
    // update events sent by GantiTeksPesan.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text is read-only: there is never a selection, and the cursor stays at 0.
    void selection(int /*i*/, int* awal, int* akhir) const override { *awal = *akhir = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int /*awal*/, int /*akhir*/) override {}
    void removeSelection(int /*i*/) override {}
    void setSelection(int /*i*/, int /*awal*/, int /*akhir*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*posisi*/) override {}
    // Both ends are clamped into the text, and a negative end means the end of the text. For
    // example, with "Giliran" (7 characters), text(2, -1) gives "liran", while text(5, 3) clamps
    // the end up to 5 and gives an empty string.
    QString text(int awal, int akhir) const override {
        const QString t = Teks();
        awal = std::clamp(awal, 0, static_cast<int>(t.size()));
        akhir = akhir < 0 ? static_cast<int>(t.size())
                          : std::clamp(akhir, awal, static_cast<int>(t.size()));
        return t.mid(awal, akhir - awal);
    }
    int characterCount() const override { return static_cast<int>(Teks().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*titik*/) const override { return -1; }
    void scrollToSubstring(int /*awal*/, int /*akhir*/) override {}
    // Reports one run spanning the whole text, with no attributes.
    QString attributes(int /*offset*/, int* awal, int* akhir) const override {
        *awal = 0;
        *akhir = characterCount();
        return {};
    }

private:
    QString Teks() const { return static_cast<QLabel*>(widget())->text(); }

    bool tertutup_;
};

// --- The board -------------------------------------------------------------------------

// One square as an item of the board's list; pressing it plays the square.
class AksesPetak final : public AksesDaun, public QAccessibleActionInterface {
public:
    // baris and kolom are 1-based board coordinates, as the board's NamaPetak and PilihPetak take
    // them.
    AksesPetak(PapanAktif* papan, int baris, int kolom)
        : papan_(papan), baris_(baris), kolom_(kolom) {}

    bool isValid() const override { return !papan_.isNull(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(papan_.data());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || papan_.isNull()) return {};
        return papan_->NamaPetak(baris_, kolom_);
    }
    QRect rect() const override {
        return papan_.isNull() ? QRect() : TempatPetak(*papan_, baris_, kolom_);
    }
    // A square is focusable whenever the board exists. It is focused only while the board has
    // keyboard focus and its cursor sits on this square.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (papan_.isNull()) return s;
        s.focusable = true;
        s.invisible = !papan_->isVisible();
        s.focused = papan_->hasFocus() && papan_->BarisKursor() == baris_ &&
                    papan_->KolomKursor() == kolom_;
        return s;
    }
    // Only the action interface is offered; every other interface type yields null.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Only the press action does anything, and it plays the square through PilihPetak if the board
    // still exists.
    void doAction(const QString& nama) override {
        if (nama == pressAction() && !papan_.isNull()) papan_->PilihPetak(baris_, kolom_);
    }
    QStringList keyBindingsForAction(const QString& nama) const override {
        if (nama == pressAction()) return {QStringLiteral("Return"), QStringLiteral("Space")};
        return {};
    }

private:
    QPointer<PapanAktif> papan_;
    int baris_;
    int kolom_;
};

// The board as a list of its 64 squares, row by row. (As a table, Orca reads
// a whole row of eight squares at each step up or down.)
class AksesPapan final : public QAccessibleWidget {
public:
    explicit AksesPapan(PapanAktif* papan) : QAccessibleWidget(papan, QAccessible::List) {}
    // Deletes only the squares that were actually created; a zero Id means a square was never
    // asked for.
    ~AksesPapan() override {
        for (QAccessible::Id id : anak_) {
            if (id != 0) QAccessible::deleteAccessibleInterface(id);
        }
    }
    AksesPapan(const AksesPapan&) = delete;
    AksesPapan& operator=(const AksesPapan&) = delete;

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            const QString nama = widget()->accessibleName();
            // An empty accessible name falls back to "Papan".
            return nama.isEmpty() ? QStringLiteral("Papan") : nama;
        }
        if (t == QAccessible::Description) return PapanKu()->Keterangan();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return JumlahPetak; }
    // Squares are registered lazily on first request, which is why anak_ is mutable. For example,
    // index 10 creates the square at row 2, column 3.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= JumlahPetak) return nullptr;
        auto& id = anak_.at(static_cast<std::size_t>(index));
        if (id == 0) {
            id = QAccessible::registerAccessibleInterface(
                new AksesPetak(PapanKu(), index / SisiPapan + 1, index % SisiPapan + 1));
        }
        return QAccessible::accessibleInterface(id);
    }
    // Only created squares can match; a square never created has no interface that could be passed
    // in.
    int indexOfChild(const QAccessibleInterface* anak) const override {
        for (std::size_t i = 0; i < anak_.size(); ++i) {
            if (anak_.at(i) != 0 && QAccessible::accessibleInterface(anak_.at(i)) == anak)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Maps the screen point into the board and divides by the square size, so row or column 0 (the
    // label strip) is rejected. For example, with u 40, local point (130, 90) gives row 2, column
    // 3, which is child 10.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint titik = PapanKu()->mapFromGlobal(QPoint(x, y));
        const int u = PapanKu()->UkuranPetak();
        if (u <= 0 || titik.x() < 0 || titik.y() < 0) return nullptr;
        const int baris = titik.y() / u;
        const int kolom = titik.x() / u;
        if (baris < 1 || baris > SisiPapan || kolom < 1 || kolom > SisiPapan) return nullptr;
        return child((baris - 1) * SisiPapan + kolom - 1);
    }
    QAccessibleInterface* focusChild() const override {
        if (!PapanKu()->hasFocus()) return nullptr;
        return Petak(PapanKu()->BarisKursor(), PapanKu()->KolomKursor());
    }

    // Out-of-range coordinates, including 0, give null instead of a square.
    QAccessibleInterface* Petak(int baris, int kolom) const {
        if (baris < 1 || baris > SisiPapan || kolom < 1 || kolom > SisiPapan) return nullptr;
        return child((baris - 1) * SisiPapan + kolom - 1);
    }

private:
    PapanAktif* PapanKu() const { return static_cast<PapanAktif*>(widget()); }

    // Zero-initialised; 0 marks a square not yet registered.
    mutable std::array<QAccessible::Id, JumlahPetak> anak_{};
};

// Returns null if the board's interface was not made by this factory.
AksesPapan* AksesPapanUntuk(PapanAktif& papan) {
    return dynamic_cast<AksesPapan*>(QAccessible::queryAccessibleInterface(&papan));
}

// Classes are matched by name. Returning null lets Qt fall back to its own interface, so a QLabel
// without PropertiPesan keeps the default one. Windows are checked last, and only when marked.
QAccessibleInterface* PabrikAkses(const QString& kelas, QObject* objek) {
    if (objek == nullptr || !objek->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(objek);
    if (kelas == QLatin1String(PapanAktif::staticMetaObject.className()))
        return new AksesPapan(static_cast<PapanAktif*>(widget));
    if (kelas == QLatin1String("QLabel")) {
        const QVariant tertutup = objek->property(PropertiPesan);
        if (tertutup.isValid())
            return new AksesPesan(static_cast<QLabel*>(widget), tertutup.toBool());
        return nullptr;
    }
    if (widget->isWindow() && objek->property(PropertiJendela).toBool())
        return new AksesJendela(widget);
    return nullptr;
}

void PasangPabrik() {
    // The function-local static runs the installation once per process, however many Pasang
    // functions call PasangPabrik.
    static const bool dipasang = [] {
        QAccessible::installFactory(PabrikAkses);
        // Qt's warnings about a slow screen reader are left out.
        PasangPenyaringPesanQt();
        return true;
    }();
    (void)dipasang;
}

// Any code other than the two colours reads as "kosong".
const char* NamaIsi(i16 isi) {
    if (isi == WarnaHitam) return "hitam";
    if (isi == WarnaPutih) return "putih";
    return "kosong";
}

// Counts only rows and columns 1..8, leaving the frame out.
int Hitung(const IsiPapan& isi, i16 warna) {
    int n = 0;
    for (int r = 1; r <= SisiPapan; ++r) {
        for (int c = 1; c <= SisiPapan; ++c) {
            if (isi.at(r).at(c) == warna) ++n;
        }
    }
    return n;
}

} // namespace

// --- Windows and announcements ---------------------------------------------------

void PasangAksesJendela(QWidget* jendela) {
    // The factory must be in place and the property set before the window's interface is first
    // requested. Otherwise the factory never sees the marker and makes no AksesJendela.
    PasangPabrik();
    jendela->setProperty(PropertiJendela, true);
    // The window owns the filter through its parent.
    jendela->installEventFilter(new PenungguAktif(jendela));
}

// Any widget inside a window can announce, because the text goes to w's top-level window; empty
// texts are dropped.
void Umumkan(QWidget* w, const QString& teks) {
    if (w == nullptr || teks.isEmpty()) return;
    if (AksesJendela* akses = AksesUntuk(w->window())) akses->Umumkan(teks);
}

// A window not set up with PasangAksesJendela gives an empty list.
QStringList PengumumanTerakhir(QWidget* jendela) {
    AksesJendela* akses = AksesUntuk(jendela);
    return akses == nullptr ? QStringList() : akses->Dibuat();
}

// The property is set even when tertutup is false, because the factory tests for a valid value,
// not a true one.
void PasangAksesPesan(QLabel* label, bool tertutup) {
    PasangPabrik();
    label->setProperty(PropertiPesan, tertutup);
}

void GantiTeksPesan(QLabel* label, const QString& teks) {
    // The old text is captured before setText, so the update event can say what was replaced.
    const QString lama = label->text();
    label->setText(teks);
    if (lama == teks || !QAccessible::isActive()) return;
    // A single update at position 0 replaces the whole old text with the new one.
    QAccessibleTextUpdateEvent e(label, 0, lama, teks);
    QAccessible::updateAccessibility(&e);
}

// --- The board ---------------------------------------------------------------------

void PasangAksesPapan() {
    PasangPabrik();
}

// The Focus event goes to the square under the cursor, creating its interface on demand; nothing
// is sent while the board lacks focus.
void KabarkanFokusPetak(PapanAktif& papan) {
    if (!papan.hasFocus() || !QAccessible::isActive()) return;
    AksesPapan* akses = AksesPapanUntuk(papan);
    if (akses == nullptr) return;
    if (QAccessibleInterface* petak = akses->Petak(papan.BarisKursor(), papan.KolomKursor())) {
        QAccessibleEvent e(petak, QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
}

void KabarkanIsiPetak(PapanAktif& papan, int baris, int kolom) {
    if (!QAccessible::isActive()) return;
    AksesPapan* akses = AksesPapanUntuk(papan);
    if (akses == nullptr) return;
    if (QAccessibleInterface* petak = akses->Petak(baris, kolom)) {
        // A square's name includes its content, so a change of disc is reported as a name change.
        QAccessibleEvent e(petak, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
}

void KabarkanKeterangan(PapanAktif& papan) {
    if (!QAccessible::isActive()) return;
    // The board's Description comes from Keterangan, so this is sent after that text changes.
    QAccessibleEvent e(&papan, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
}

// --- What is said --------------------------------------------------------------------

IsiPapan IsiKosong() {
    // Every cell, frame included, starts as PetakKosong.
    IsiPapan isi;
    for (auto& baris : isi) baris.fill(PetakKosong);
    return isi;
}

IsiPapan IsiDari(const Papan& papan) {
    IsiPapan isi = IsiKosong();
    for (int r = 1; r <= SisiPapan; ++r) {
        // Only the playing squares are copied, so the frame stays empty as IsiKosong left it.
        for (int c = 1; c <= SisiPapan; ++c) isi.at(r).at(c) = papan.Petak[r][c];
    }
    return isi;
}

QString NamaPetak(int baris, int kolom, i16 isi) {
    return QStringLiteral("baris %1, kolom %2: %3")
        .arg(baris)
        .arg(kolom)
        .arg(QLatin1String(NamaIsi(isi)));
}

// The first pass rejects any disc that vanished and any second newly filled square, counting every
// changed cell. The second pass requires every changed cell to hold the new disc's colour. For
// example, black placed at (3, 5) while (4, 5) turns from white to black gives berubah 2 and
// dibalik 1. Identical boards leave baru empty and give nothing.
std::optional<Langkah> CariLangkah(const IsiPapan& sebelum, const IsiPapan& sesudah) {
    std::optional<Langkah> baru;
    int berubah = 0;
    for (int r = 1; r <= SisiPapan; ++r) {
        for (int c = 1; c <= SisiPapan; ++c) {
            const i16 lama = sebelum.at(r).at(c);
            const i16 kini = sesudah.at(r).at(c);
            if (lama == kini) continue;
            if (kini == PetakKosong) return std::nullopt;
            if (lama == PetakKosong) {
                if (baru) return std::nullopt;
                baru = Langkah{static_cast<i16>(r), static_cast<i16>(c), kini, 0};
            }
            ++berubah;
        }
    }
    if (!baru) return std::nullopt;
    // Every turned disc has the new disc's colour.
    for (int r = 1; r <= SisiPapan; ++r) {
        for (int c = 1; c <= SisiPapan; ++c) {
            if (sebelum.at(r).at(c) != sesudah.at(r).at(c) && sesudah.at(r).at(c) != baru->warna)
                return std::nullopt;
        }
    }
    // All changes except the new disc itself are turned discs.
    baru->dibalik = berubah - 1;
    return baru;
}

QString TeksLangkah(const Langkah& langkah, i16 warnaPlayer) {
    // The mover is "Kamu" when the move's colour equals the player's colour, otherwise "Musuh".
    return QStringLiteral("%1 main di baris %2, kolom %3, %4 keping dibalik")
        .arg(langkah.warna == warnaPlayer ? QStringLiteral("Kamu") : QStringLiteral("Musuh"))
        .arg(langkah.baris)
        .arg(langkah.kolom)
        .arg(langkah.dibalik);
}

// With no earlier board, it says so. When no single move links the two boards, it gives the
// earlier board's counts. Otherwise it lists each changed square with its earlier content. For
// example: "baris 3, kolom 5: kosong; baris 4, kolom 5: putih".
QString TeksIntip(const std::optional<IsiPapan>& sebelum, const IsiPapan& sekarang) {
    if (!sebelum) return QStringLiteral("Papan sebelumnya kosong");
    if (!CariLangkah(*sebelum, sekarang)) {
        return QStringLiteral("Papan sebelumnya: hitam %1 keping, putih %2 keping")
            .arg(Hitung(*sebelum, WarnaHitam))
            .arg(Hitung(*sebelum, WarnaPutih));
    }
    QStringList beda;
    for (int r = 1; r <= SisiPapan; ++r) {
        for (int c = 1; c <= SisiPapan; ++c) {
            if (sebelum->at(r).at(c) != sekarang.at(r).at(c))
                beda.append(NamaPetak(r, c, sebelum->at(r).at(c)));
        }
    }
    return QStringLiteral("Papan sebelumnya: ") + beda.join(QStringLiteral("; "));
}

// When the player's colour is known, the player's count comes first and Lawan names the other
// side. For example, playing white with 20 black and 14 white discs gives "Kamu putih 14 keping,
// musuh hitam 20 keping". A non-empty pesan follows after ". ".
QString TeksSkor(const IsiPapan& isi, std::optional<i16> warnaPlayer, const QString& pesan) {
    const int hitam = Hitung(isi, WarnaHitam);
    const int putih = Hitung(isi, WarnaPutih);
    QString teks;
    if (warnaPlayer) {
        const bool hitamKah = *warnaPlayer == WarnaHitam;
        teks = QStringLiteral("Kamu %1 %2 keping, musuh %3 %4 keping")
                   .arg(QLatin1String(NamaIsi(*warnaPlayer)))
                   .arg(hitamKah ? hitam : putih)
                   .arg(QLatin1String(NamaIsi(Lawan(*warnaPlayer))))
                   .arg(hitamKah ? putih : hitam);
    } else {
        teks = QStringLiteral("Hitam %1 keping, putih %2 keping").arg(hitam).arg(putih);
    }
    if (!pesan.isEmpty()) teks += QStringLiteral(". ") + pesan;
    return teks;
}

} // namespace kavrisu
