#include "pudar.h"

#include <QGuiApplication>
#include <QWidget>

#include "tampilan.h"

namespace kavrisu {

void BuatTrasparan(QWidget* hWndBro, int iTransp) {
    if (hWndBro == nullptr) return;
    // Platforms without window opacity (the offscreen one) would only warn.
    static const bool adaOpasitas = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (!adaOpasitas) return;
    hWndBro->setWindowOpacity(static_cast<unsigned char>(iTransp) / 255.0);
}

Pemudar::Pemudar(QWidget* jendela) : QObject(jendela), padaHabis(AkhiriProgram), jendela_(jendela) {
    timer1_.setTimerType(Qt::PreciseTimer);
    timer2_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, &Pemudar::LangkahMasuk);
    connect(&timer2_, &QTimer::timeout, this, &Pemudar::LangkahKeluar);
}

void Pemudar::SiapkanSaatMuat() {
    timer1_.stop();
    timer1_.setInterval(LangkahMs);
    timer2_.stop();
    timer2_.setInterval(LangkahMs);
    jendela_->hide();
    timer1_.start();
}

void Pemudar::MulaiPudarKeluar() {
    timer1_.stop();
    if (!timer2_.isActive()) timer2_.start();
}

void Pemudar::LangkahMasuk() {
    nilaiTransp_ += LangkahLevel;
    if (nilaiTransp_ > 255) {
        nilaiTransp_ = 255;
        timer1_.stop();
    }
    BuatTrasparan(jendela_, nilaiTransp_);
    jendela_->show();
}

void Pemudar::LangkahKeluar() {
    nilaiTransp_ -= LangkahLevel;
    if (nilaiTransp_ < 0) {
        nilaiTransp_ = 0;
        timer2_.stop();
        if (padaHabis) padaHabis();
        return;
    }
    BuatTrasparan(jendela_, nilaiTransp_);
}

} // namespace kavrisu
