// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder of the music thread.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mpg123.h>

namespace kavrisu {

// The track, decoded by libmpg123 to 16-bit samples at its own rate and
// channels at volume 50 of 100 (a linear factor applied by the decoder), and
// the position of what was handed to the output.
class Lagu {
public:
    explicit Lagu(std::atomic<qint64>& posisiMs) : posisiMs_(posisiMs) {}
    Lagu(const Lagu&) = delete;
    Lagu& operator=(const Lagu&) = delete;
    ~Lagu();

    // Opens the track file; false where the decoder cannot be loaded or
    // the file is no track it can decode.
    bool Buka(const QByteArray& berkas);

    long Laju() const { return laju_; }
    int Kanal() const { return kanal_; }
    std::size_t BytePerFrame() const { return 2 * static_cast<std::size_t>(kanal_); }
    // The decoder has given the whole track.
    bool Habis() const { return habis_; }

    // Decodes up to `n` bytes into `ke`.
    std::size_t Dekode(unsigned char* ke, std::size_t n);
    // Takes back `frame` frames the output was given but did not play.
    void Mundur(std::int64_t frame);
    void KeAwal();

private:
    void Maju(std::int64_t byte);

    std::atomic<qint64>& posisiMs_;
    mpg123_handle* mpg_ = nullptr;
    long laju_ = 0;
    int kanal_ = 0;
    bool habis_ = false;
    std::int64_t ditulis_ = 0; // bytes handed to the output
};

} // namespace kavrisu
