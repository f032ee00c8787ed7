// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The standard buttons of message boxes in the desktop's language: the
// program's own words for Indonesian, Qt's translations for the others, the
// game's own texts untouched. Run under several LANG values.
#include <QtTest>

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <memory>

#include "display/kotak.h"

using namespace kavrisu;

namespace {

// The captions of one box's four standard buttons.
struct TeksTombol {
    QString ya, tidak, ok, batal;
};

// Builds, without showing, a box with Yes, No, Ok and Cancel; its captions follow whatever
// translators are installed when it is created.
TeksTombol BacaTombol() {
    QMessageBox kotak(QMessageBox::NoIcon, QStringLiteral("Udahan"),
                      QStringLiteral("Kamu yakin mau udahan ?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    // button() is non-null for each of the four, since all of them were requested.
    return {kotak.button(QMessageBox::Yes)->text(), kotak.button(QMessageBox::No)->text(),
            kotak.button(QMessageBox::Ok)->text(), kotak.button(QMessageBox::Cancel)->text()};
}

} // namespace

class TesKotak : public QObject {
    Q_OBJECT
private slots:
    void kataSendiri_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("konteks");
        QTest::addColumn<QByteArray>("teks");
        QTest::addColumn<QString>("hasil");
        // Both "id_ID" and the bare "id" give the program's own Indonesian words.
        QTest::newRow("Yes") << "id_ID" << QByteArray("QPlatformTheme") << QByteArray("&Yes")
                             << "&Ya";
        QTest::newRow("No") << "id_ID" << QByteArray("QPlatformTheme") << QByteArray("&No")
                            << "&Tidak";
        QTest::newRow("Cancel") << "id" << QByteArray("QPlatformTheme") << QByteArray("Cancel")
                                << "Batal";
        // OK stays OK; other texts and contexts are left to whoever has them.
        QTest::newRow("OK") << "id_ID" << QByteArray("QPlatformTheme") << QByteArray("OK")
                            << QString();
        QTest::newRow("another text")
            << "id_ID" << QByteArray("QPlatformTheme") << QByteArray("&Save") << QString();
        QTest::newRow("another context")
            << "id_ID" << QByteArray("QDialogButtonBox") << QByteArray("&Yes") << QString();
    }
    void kataSendiri() {
        QFETCH(QString, locale);
        QFETCH(QByteArray, konteks);
        QFETCH(QByteArray, teks);
        QFETCH(QString, hasil);
        // The caller owns what comes back; for the Indonesian locales the translator must exist
        // and must not be empty.
        std::unique_ptr<QTranslator> t(TerjemahanTombolSendiri(locale));
        QVERIFY(t != nullptr);
        QVERIFY(!t->isEmpty());
        QCOMPARE(t->translate(konteks.constData(), teks.constData()), hasil);
    }

    // Qt ships translations for these languages; the program adds none.
    void bahasaLainMilikQt() {
        // Each of these, "C" included, yields nullptr: nothing of the program's own for them.
        for (const char* locale : {"de_DE", "fr_FR", "en_US", "C"})
            QVERIFY2(TerjemahanTombolSendiri(QLatin1String(locale)) == nullptr, locale);
    }

    void tombolIndonesia() {
        std::unique_ptr<QTranslator> t(TerjemahanTombolSendiri(QStringLiteral("id_ID")));
        // Installed only while the box is built and removed before the checks, so a failing
        // QCOMPARE cannot leave an installed translator that t then destroys.
        QCoreApplication::installTranslator(t.get());
        const TeksTombol teks = BacaTombol();
        QCoreApplication::removeTranslator(t.get());
        QCOMPARE(teks.ya, QStringLiteral("&Ya"));
        QCOMPARE(teks.tidak, QStringLiteral("&Tidak"));
        // OK keeps its English caption even in Indonesian.
        QCOMPARE(teks.ok, QStringLiteral("OK"));
        QCOMPARE(teks.batal, QStringLiteral("Batal"));
    }

    // What the first box installs for this process's locale (LANG).
    void tombolBahasaDesktop() {
        // A default-built QLocale follows the process's locale, here from LANG.
        const QLocale lokal;
        QString ya = QStringLiteral("&Yes"), tidak = QStringLiteral("&No"),
                batal = QStringLiteral("Cancel");
        if (lokal.language() == QLocale::Indonesian) {
            ya = QStringLiteral("&Ya");
            tidak = QStringLiteral("&Tidak");
            batal = QStringLiteral("Batal");
        } else if (lokal.language() == QLocale::German) {
            // The German captions need Qt's own qtbase_de.qm; without it the test is skipped
            // rather than failed.
            if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                               QStringLiteral("/qtbase_de.qm")))
                QSKIP("Qt's German translation is not installed (qt6-translations-l10n)");
            ya = QStringLiteral("&Ja");
            tidak = QStringLiteral("&Nein");
            batal = QStringLiteral("Abbrechen");
        }
        PasangBahasaTombol();
        // The second call must have no further effect on the captions.
        PasangBahasaTombol(); // once only
        // Built after the install, so its captions show what was installed.
        const TeksTombol teks = BacaTombol();
        QCOMPARE(teks.ya, ya);
        QCOMPARE(teks.tidak, tidak);
        QCOMPARE(teks.batal, batal);
        QCOMPARE(teks.ok, QStringLiteral("OK"));
    }
};

QTEST_MAIN(TesKotak)
#include "tst_kotak.moc"
