// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pseudo-random generator: uniform single-precision draws in [0, 1).
#pragma once

#include <cstdint>

namespace kavrisu {

// Anything that hands out uniform draws in [0, 1). The game uses Pembangkit;
// tests may feed fixed draws.
class SumberAcak {
public:
    virtual ~SumberAcak() = default;
    virtual float Berikut() = 0;
};

// PCG32 (XSH RR): small, fast and good enough for a board game.
class Pembangkit final : public SumberAcak {
public:
    explicit Pembangkit(std::uint64_t benih = 0x853c49e6748fea9bULL) { Semai(benih); }

    void Semai(std::uint64_t benih) {
        keadaan_ = 0;
        Langkah();
        keadaan_ += benih;
        Langkah();
    }

    std::uint32_t Acak32() {
        const std::uint64_t lama = keadaan_;
        Langkah();
        const auto geser = static_cast<std::uint32_t>(((lama >> 18U) ^ lama) >> 27U);
        const auto putar = static_cast<std::uint32_t>(lama >> 59U);
        return (geser >> putar) | (geser << ((32U - putar) & 31U));
    }

    // 24 random bits scaled by 2^-24: every value is exact in a float and < 1.
    float Berikut() override { return static_cast<float>(Acak32() >> 8U) * (1.0F / 16777216.0F); }

private:
    void Langkah() { keadaan_ = keadaan_ * 6364136223846793005ULL + 1442695040888963407ULL; }
    std::uint64_t keadaan_ = 0;
};

} // namespace kavrisu
