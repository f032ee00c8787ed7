// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures decoded ahead of the application object: every one of the
// program's pictures drawn at one pixel per point, started before the
// application object as the program does, comes out as Qt's own reader and
// a pixmap would have it.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QtTest>

#include "display/persiapan.h"
#include "resources/sumber_daya.h"

namespace {

// The pictures drawn at one pixel per point: those the start prepares.
QStringList SemuaGambar() {
    kavrisu::MuatSumberDaya();
    QStringList nama = QDir(QStringLiteral(":/pictures")).entryList(QDir::Files, QDir::Name);
    nama.removeIf([](const QString& n) { return n.contains(QLatin1String("@2x")); });
    return nama;
}

} // namespace

class TestPersiapan : public QObject {
    Q_OBJECT
private slots:
    void samaDenganPembacaQt_data();
    void samaDenganPembacaQt();
    void diberikanSekali();
};

void TestPersiapan::samaDenganPembacaQt_data() {
    QTest::addColumn<QString>("nama");
    for (const QString& n : SemuaGambar()) QTest::newRow(qPrintable(n)) << n;
}

void TestPersiapan::samaDenganPembacaQt() {
    QFETCH(QString, nama);
    const QImage siap = kavrisu::AmbilGambarSiap(nama);
    QVERIFY(!siap.isNull());
    const QImage qt = kavrisu::BacaPng(QStringLiteral(":/pictures/") + nama);
    QVERIFY(!qt.isNull());
    // The form a pixmap keeps: opaque pictures without alpha, the others
    // premultiplied.
    QCOMPARE(siap.format(),
             qt.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QCOMPARE(siap.size(), qt.size());
    QCOMPARE(siap, qt.convertToFormat(siap.format()));
    // And the pixmap made of it draws the same.
    QCOMPARE(QPixmap::fromImage(siap).toImage().convertToFormat(siap.format()),
             QPixmap::fromImage(qt).toImage().convertToFormat(siap.format()));
}

void TestPersiapan::diberikanSekali() {
    // Whether or not the table above took it already, a picture taken once
    // is not handed out again.
    for (const QString& n : SemuaGambar()) {
        kavrisu::AmbilGambarSiap(n);
        QVERIFY2(kavrisu::AmbilGambarSiap(n).isNull(), qPrintable(n));
    }
    QVERIFY(kavrisu::AmbilGambarSiap(QStringLiteral("tidak-ada.png")).isNull());
}

int main(int argc, char** argv) {
    // Before the application object, as the program starts it.
    const QStringList semua = SemuaGambar();
    kavrisu::MulaiPersiapan(std::vector<QString>(semua.begin(), semua.end()));
    QApplication app(argc, argv);
    TestPersiapan t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_persiapan.moc"
