// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/pesan_qt.h"

#include <QtGlobal>

namespace kavrisu {

namespace {

// The handler Qt had before SaringPesanQt was installed; each message that is not dropped is
// passed on to it, and the null check covers there being none.
QtMessageHandler penanganLama = nullptr;
// Holds the last non-null callback given to PasangPenyaringPesanQt.
AkhiriTanpaBenang akhiriTanpaBenang = nullptr;

// The thread-failure check comes first and does not return, so if the callback ever returns, the
// message still goes through the later checks and on to the earlier handler.
void SaringPesanQt(QtMsgType jenis, const QMessageLogContext& konteks, const QString& pesan) {
    static const QLatin1String gagalBenang("QThread::start: Thread creation error");
    if (akhiriTanpaBenang != nullptr && pesan.startsWith(gagalBenang)) {
        // The reason is whatever follows the fixed text, so "QThread::start: Thread creation error
        // (reason)" trims to "(reason)", and the bracket pair is then stripped to give "reason".
        QString sebab = pesan.mid(gagalBenang.size()).trimmed();
        if (sebab.startsWith(u'(') && sebab.endsWith(u')')) sebab = sebab.mid(1, sebab.size() - 2);
        akhiriTanpaBenang(sebab);
    }
    // Dropped at any message level.
    if (pesan.startsWith(QLatin1String("QStandardPaths: wrong permissions on runtime directory")))
        return;
    // Dropped only at warning level.
    if (jenis == QtWarningMsg &&
        (pesan.startsWith(QLatin1String("QSpiApplication::keyEventError")) ||
         pesan.startsWith(QLatin1String("QSpiApplication::notifyKeyboardListenerCallback"))))
        return;
    if (penanganLama != nullptr) penanganLama(jenis, konteks, pesan);
}

} // namespace

void PasangPenyaringPesanQt(AkhiriTanpaBenang akhiri) {
    // A null argument keeps the callback given earlier, so a later call without one does not clear
    // it.
    if (akhiri != nullptr) akhiriTanpaBenang = akhiri;
    // The static initialiser runs once. A second install would make penanganLama point at
    // SaringPesanQt itself, so every message would loop back into this handler.
    static const bool dipasang = [] {
        penanganLama = qInstallMessageHandler(SaringPesanQt);
        return true;
    }();
    (void)dipasang;
}

} // namespace kavrisu
