// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/papan_aktif.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <array>

namespace kavrisu {

namespace {

constexpr int SisiPapan = 8;
constexpr int JumlahPetak = SisiPapan * SisiPapan;
// Children of the table: the 64 cells row by row, then the column headers,
// then the row headers.
constexpr int AwalKepalaKolom = JumlahPetak;
constexpr int AwalKepalaBaris = JumlahPetak + SisiPapan;
constexpr int JumlahAnak = JumlahPetak + 2 * SisiPapan;

// Where square (row, column) lies on the screen; row or column 0 is the
// label strip.
QRect TempatPetak(const PapanAktif& papan, int baris, int kolom) {
    const int u = papan.UkuranPetak();
    const int tepi = (papan.width() - papan.LebarGambar()) / 2;
    return {papan.mapToGlobal(QPoint(tepi + u * kolom, tepi + u * baris)), QSize(u, u)};
}

// A part of the board table without an object of its own and without
// children: a cell or a header. It lives as long as the board does.
class AksesBagianPapan : public QAccessibleInterface {
public:
    explicit AksesBagianPapan(PapanAktif* papan) : papan_(papan) {}

    bool isValid() const override { return !papan_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Tabel()->window(); }
    QAccessibleInterface* parent() const override { return Tabel(); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

protected:
    QAccessibleInterface* Tabel() const { return QAccessible::queryAccessibleInterface(papan_); }

    QPointer<PapanAktif> papan_;
};

// One square of the board as a table cell; pressing it plays the square.
class AksesPetak final : public AksesBagianPapan,
                         public QAccessibleTableCellInterface,
                         public QAccessibleActionInterface {
public:
    AksesPetak(PapanAktif* papan, int baris, int kolom)
        : AksesBagianPapan(papan), baris_(baris), kolom_(kolom) {}

    QAccessible::Role role() const override { return QAccessible::Cell; }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || papan_.isNull()) return {};
        return papan_->NamaPetak(baris_, kolom_);
    }
    QRect rect() const override {
        return papan_.isNull() ? QRect() : TempatPetak(*papan_, baris_, kolom_);
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (papan_.isNull()) return s;
        s.focusable = true;
        s.invisible = !papan_->isVisible();
        s.focused = papan_->hasFocus() && papan_->BarisKursor() == baris_ &&
                    papan_->KolomKursor() == kolom_;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return {Tabel()->child(AwalKepalaKolom + kolom_ - 1)};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return {Tabel()->child(AwalKepalaBaris + baris_ - 1)};
    }
    int columnIndex() const override { return kolom_ - 1; }
    int rowIndex() const override { return baris_ - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return Tabel(); }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& nama) override {
        if (nama == pressAction() && !papan_.isNull()) papan_->PilihPetak(baris_, kolom_);
    }
    QStringList keyBindingsForAction(const QString& nama) const override {
        if (nama == pressAction()) return {QStringLiteral("Return"), QStringLiteral("Space")};
        return {};
    }

private:
    int baris_;
    int kolom_;
};

// A row or column header: the number in the board's label strip.
class AksesKepala final : public AksesBagianPapan {
public:
    AksesKepala(PapanAktif* papan, bool kolom, int nomor)
        : AksesBagianPapan(papan), kolom_(kolom), nomor_(nomor) {}

    QAccessible::Role role() const override {
        return kolom_ ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? QString::number(nomor_) : QString();
    }
    QRect rect() const override {
        if (papan_.isNull()) return {};
        return kolom_ ? TempatPetak(*papan_, 0, nomor_) : TempatPetak(*papan_, nomor_, 0);
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = papan_.isNull() || !papan_->isVisible();
        return s;
    }

private:
    bool kolom_;
    int nomor_;
};

// The board as a table of 8 x 8 cells with row and column headers 1-8.
class AksesPapan final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AksesPapan(PapanAktif* papan) : QAccessibleWidget(papan, QAccessible::Table) {
        anak_.fill(0);
    }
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
            return nama.isEmpty() ? QStringLiteral("Papan") : nama;
        }
        if (t == QAccessible::Description) return PapanKu()->Keterangan();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return JumlahAnak; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= JumlahAnak) return nullptr;
        auto& id = anak_.at(static_cast<std::size_t>(index));
        if (id == 0) {
            QAccessibleInterface* baru = nullptr;
            if (index < AwalKepalaKolom)
                baru = new AksesPetak(PapanKu(), index / SisiPapan + 1, index % SisiPapan + 1);
            else if (index < AwalKepalaBaris)
                baru = new AksesKepala(PapanKu(), true, index - AwalKepalaKolom + 1);
            else
                baru = new AksesKepala(PapanKu(), false, index - AwalKepalaBaris + 1);
            id = QAccessible::registerAccessibleInterface(baru);
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* anak) const override {
        for (std::size_t i = 0; i < anak_.size(); ++i) {
            if (anak_.at(i) != 0 && QAccessible::accessibleInterface(anak_.at(i)) == anak)
                return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint titik = PapanKu()->mapFromGlobal(QPoint(x, y));
        const int u = PapanKu()->UkuranPetak();
        if (u <= 0 || titik.x() < 0 || titik.y() < 0) return nullptr;
        const int baris = titik.y() / u;
        const int kolom = titik.x() / u;
        if (baris < 1 || baris > SisiPapan || kolom < 1 || kolom > SisiPapan) return nullptr;
        return cellAt(baris - 1, kolom - 1);
    }
    QAccessibleInterface* focusChild() const override {
        if (!PapanKu()->hasFocus()) return nullptr;
        return cellAt(PapanKu()->BarisKursor() - 1, PapanKu()->KolomKursor() - 1);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int baris, int kolom) const override {
        if (baris < 0 || baris >= SisiPapan || kolom < 0 || kolom >= SisiPapan) return nullptr;
        return child(baris * SisiPapan + kolom);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int kolom) const override { return QString::number(kolom + 1); }
    QString rowDescription(int baris) const override { return QString::number(baris + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return SisiPapan; }
    int rowCount() const override { return SisiPapan; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int /*kolom*/) const override { return false; }
    bool isRowSelected(int /*baris*/) const override { return false; }
    bool selectRow(int /*baris*/) override { return false; }
    bool selectColumn(int /*kolom*/) override { return false; }
    bool unselectRow(int /*baris*/) override { return false; }
    bool unselectColumn(int /*kolom*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* /*e*/) override {}

private:
    PapanAktif* PapanKu() const { return static_cast<PapanAktif*>(widget()); }

    mutable std::array<QAccessible::Id, JumlahAnak> anak_{};
};

QAccessibleInterface* PabrikAkses(const QString& kelas, QObject* objek) {
    if (kelas == QLatin1String(PapanAktif::staticMetaObject.className()) && objek != nullptr &&
        objek->isWidgetType())
        return new AksesPapan(static_cast<PapanAktif*>(objek));
    return nullptr;
}

} // namespace

PapanAktif::PapanAktif(QWidget* induk) : Permukaan(induk, Qt::black) {
    static const bool dipasang = [] {
        QAccessible::installFactory(PabrikAkses);
        return true;
    }();
    (void)dipasang;
    setFocusPolicy(Qt::StrongFocus);
    for (auto& baris : isiTerakhir_) std::fill(std::begin(baris), std::end(baris), PetakKosong);
}

void PapanAktif::SetelPapan(const Papan* papan, i16 ukuranPetak) {
    papan_ = papan;
    ukuranPetak_ = ukuranPetak;
}

void PapanAktif::SetelKursor(int baris, int kolom) {
    const auto baru = [](int n) { return static_cast<i16>(std::clamp(n, 1, SisiPapan)); };
    const i16 b = baru(baris);
    const i16 k = baru(kolom);
    if (b == barisKursor_ && k == kolomKursor_) return;
    barisKursor_ = b;
    kolomKursor_ = k;
    update();
    KabarkanKursor();
}

bool PapanAktif::KursorTampak() const {
    return keyboardDipakai_ && hasFocus();
}

void PapanAktif::PilihPetak(int baris, int kolom) {
    SetelKursor(baris, kolom);
    emit PetakDipilih(barisKursor_, kolomKursor_);
}

QString PapanAktif::NamaPetak(int baris, int kolom) const {
    QString isi = QStringLiteral("kosong");
    if (papan_ != nullptr && baris >= 1 && baris <= SisiPapan && kolom >= 1 && kolom <= SisiPapan) {
        const i16 kode = papan_->Petak[baris][kolom];
        if (kode == WarnaHitam) isi = QStringLiteral("hitam");
        if (kode == WarnaPutih) isi = QStringLiteral("putih");
    }
    return QStringLiteral("baris %1, kolom %2: %3").arg(baris).arg(kolom).arg(isi);
}

void PapanAktif::SetelKeterangan(const QString& teks) {
    keterangan_ = teks;
    if (!QAccessible::isActive()) return;
    QAccessibleEvent e(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
}

void PapanAktif::KabarkanIsi() {
    if (papan_ == nullptr) return;
    QAccessibleTableInterface* tabel = nullptr;
    if (QAccessible::isActive()) {
        if (QAccessibleInterface* akses = QAccessible::queryAccessibleInterface(this))
            tabel = akses->tableInterface();
    }
    for (int r = 1; r <= SisiPapan; ++r) {
        for (int c = 1; c <= SisiPapan; ++c) {
            if (isiTerakhir_[r][c] == papan_->Petak[r][c]) continue;
            isiTerakhir_[r][c] = papan_->Petak[r][c];
            if (tabel == nullptr) continue;
            if (QAccessibleInterface* sel = tabel->cellAt(r - 1, c - 1)) {
                QAccessibleEvent e(sel, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&e);
            }
        }
    }
}

void PapanAktif::KabarkanKursor() {
    if (!hasFocus() || !QAccessible::isActive()) return;
    QAccessibleInterface* akses = QAccessible::queryAccessibleInterface(this);
    if (akses == nullptr || akses->tableInterface() == nullptr) return;
    if (QAccessibleInterface* sel =
            akses->tableInterface()->cellAt(barisKursor_ - 1, kolomKursor_ - 1)) {
        QAccessibleEvent e(sel, QAccessible::Focus);
        QAccessible::updateAccessibility(&e);
    }
}

void PapanAktif::paintEvent(QPaintEvent* e) {
    Permukaan::paintEvent(e);
    if (!KursorTampak()) return;
    // A frame inside the square: black outside, yellow within, so that it
    // shows on green, black and white squares alike and never looks like
    // the green cross of the move marker.
    const int u = ukuranPetak_;
    const int tepi = (width() - LebarGambar()) / 2;
    const QRect petak(tepi + u * kolomKursor_, tepi + u * barisKursor_, u, u);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(petak.adjusted(2, 2, -3, -3));
    QPen kuning(KeQColor(WarnaKursor), 2);
    kuning.setJoinStyle(Qt::MiterJoin);
    p.setPen(kuning);
    p.drawRect(QRectF(petak).adjusted(4, 4, -4, -4));
}

void PapanAktif::keyPressEvent(QKeyEvent* e) {
    const auto dipakai = [this] {
        keyboardDipakai_ = true;
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
    };
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        dipakai();
        const int db = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
        const int dk = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
        SetelKursor(barisKursor_ + db, kolomKursor_ + dk);
        update();
        e->accept();
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        dipakai();
        update();
        e->accept();
        // One press plays once, however long the key is held.
        if (!e->isAutoRepeat()) PilihPetak(barisKursor_, kolomKursor_);
        return;
    default:
        Permukaan::keyPressEvent(e);
    }
}

void PapanAktif::focusInEvent(QFocusEvent* e) {
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
        keyboardDipakai_ = true;
    Permukaan::focusInEvent(e);
    update();
    KabarkanKursor();
}

void PapanAktif::focusOutEvent(QFocusEvent* e) {
    Permukaan::focusOutEvent(e);
    update();
}

} // namespace kavrisu
