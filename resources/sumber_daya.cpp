// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/sumber_daya.h"

#include <QtGlobal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// The pictures and music are linked from a static library; naming their
// initialiser here, in the function every user of them calls first, makes
// sure the linker keeps them.
static void InitSumberDaya() {
    Q_INIT_RESOURCE(resources);
}

namespace kavrisu {

void MuatSumberDaya() {
    static const bool dimuat = [] {
        InitSumberDaya();
        return true;
    }();
    (void)dimuat;
}

void LepasHalaman(const void* data, qsizetype ukuran) {
    const auto halaman = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto awal = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t dari = (awal + halaman - 1) & ~(halaman - 1);
    const std::uintptr_t sampai = (awal + static_cast<std::uintptr_t>(ukuran)) & ~(halaman - 1);
    if (sampai > dari) ::madvise(reinterpret_cast<void*>(dari), sampai - dari, MADV_DONTNEED);
}

} // namespace kavrisu
