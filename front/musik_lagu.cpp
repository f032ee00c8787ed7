// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/musik_lagu.h"

#include "front/pustaka_suara.h"

#include <cstdio>

namespace kavrisu {

namespace {

// libmpg123's functions; Lagu::Buka checks that they could be loaded.
const FungsiMpg123& Mpg() {
    return *Mpg123();
}

} // namespace

Lagu::~Lagu() {
    if (mpg_ != nullptr) {
        Mpg().mpg123_close(mpg_);
        Mpg().mpg123_delete(mpg_);
    }
}

bool Lagu::Buka(const QByteArray& berkas) {
    if (Mpg123() == nullptr) return false;
    int galat = MPG123_OK;
    mpg_ = Mpg().mpg123_new(nullptr, &galat);
    if (mpg_ == nullptr) return false;
    Mpg().mpg123_param(mpg_, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    int sandi = 0;
    // A rate or channel count of zero or less would make BytePerFrame and the divisor in Maju
    // zero.
    if (Mpg().mpg123_open(mpg_, berkas.constData()) != MPG123_OK ||
        Mpg().mpg123_getformat(mpg_, &laju_, &kanal_, &sandi) != MPG123_OK || laju_ <= 0 ||
        kanal_ <= 0)
        return false;
    // Clears every format the decoder would accept, so the one set next is the only output it can
    // give.
    Mpg().mpg123_format_none(mpg_);
    return Mpg().mpg123_format(mpg_, laju_, kanal_, MPG123_ENC_SIGNED_16) == MPG123_OK &&
           Mpg().mpg123_volume(mpg_, 0.5) == MPG123_OK;
}

std::size_t Lagu::Dekode(unsigned char* ke, std::size_t n) {
    std::size_t dapat = 0;
    const int hasil = Mpg().mpg123_read(mpg_, ke, n, &dapat);
    // Any other result, the track's end or an error, ends decoding; the bytes it still gave are
    // counted.
    if (hasil != MPG123_OK && hasil != MPG123_NEW_FORMAT) habis_ = true;
    Maju(static_cast<std::int64_t>(dapat));
    return dapat;
}

void Lagu::Mundur(std::int64_t frame) {
    // The offset is in frames; clearing habis_ lets a track that had ended be decoded again from
    // there.
    Mpg().mpg123_seek(mpg_, static_cast<off_t>(-frame), SEEK_CUR);
    habis_ = false;
    Maju(-frame * static_cast<std::int64_t>(BytePerFrame()));
}

void Lagu::KeAwal() {
    Mpg().mpg123_seek(mpg_, 0, SEEK_SET);
    habis_ = false;
    ditulis_ = 0;
    posisiMs_ = 0;
}

void Lagu::Maju(std::int64_t byte) {
    ditulis_ += byte;
    // Derived from the running total each time, so rounding never adds up: 176400 bytes at 44100
    // Hz stereo (4 bytes a frame) give 1000 ms.
    posisiMs_ = ditulis_ * 1000 / (laju_ * static_cast<std::int64_t>(BytePerFrame()));
}

} // namespace kavrisu
