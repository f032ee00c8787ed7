// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A random source for tests: hands out the given draws in turn, then repeats
// the last one, and counts the draws.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "opponent/acak.h"

namespace uji {

class AcakTetap final : public kavrisu::SumberAcak {
public:
    explicit AcakTetap(std::vector<float> nilai = {0.0F}) : nilai_(std::move(nilai)) {}
    float Berikut() override {
        const float r = nilai_.empty() ? 0.0F : nilai_.at(std::min(jumlah_, nilai_.size() - 1));
        ++jumlah_;
        return r;
    }
    std::size_t Jumlah() const { return jumlah_; }

private:
    std::vector<float> nilai_;
    std::size_t jumlah_ = 0;
};

} // namespace uji
