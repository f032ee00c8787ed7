// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "front/pustaka_suara.h"

#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

namespace kavrisu {

namespace {

// The libraries by the names (sonames) of the versions whose headers the
// program is built with.
constexpr const char* BerkasMpg123 = "libmpg123.so.0";
constexpr const char* BerkasPulse = "libpulse.so.0";
constexpr const char* BerkasAlsa = "libasound.so.2";

#define KAVRISU_TEKS_(nama) #nama
#define KAVRISU_TEKS(nama) KAVRISU_TEKS_(nama)

// The table of a library, loaded once: BERKAS opened and the table filled
// through ISI, or null (and the library closed again) where anything is
// missing.
template <typename Tabel> const Tabel* Muat(const char* berkas, bool (*isi)(void*, Tabel&)) {
    static const Tabel* const tabel = [berkas, isi]() -> const Tabel* {
        static Tabel t;
        void* pustaka = ::dlopen(berkas, RTLD_NOW | RTLD_LOCAL);
        if (pustaka == nullptr) return nullptr;
        if (isi(pustaka, t)) return &t;
        ::dlclose(pustaka);
        return nullptr;
    }();
    return tabel;
}

// Looks NAMA up (by the name the header gives it) into the member of the
// same name; `ok` turns false where it is missing.
#define KAVRISU_CARI(nama)                                                                         \
    t.nama = reinterpret_cast<decltype(t.nama)>(::dlsym(p, KAVRISU_TEKS(nama)));                   \
    ok = ok && t.nama != nullptr;

} // namespace

const FungsiMpg123* Mpg123() {
    return Muat<FungsiMpg123>(BerkasMpg123, [](void* p, FungsiMpg123& t) {
        bool ok = true;
        KAVRISU_FUNGSI_MPG123(KAVRISU_CARI)
        return ok;
    });
}

const FungsiPulse* Pulse() {
    return Muat<FungsiPulse>(BerkasPulse, [](void* p, FungsiPulse& t) {
        bool ok = true;
        KAVRISU_FUNGSI_PULSE(KAVRISU_CARI)
        return ok;
    });
}

void SiapkanLogSuara() {
    for (const char* n : {"PULSE_LOG", "PULSE_LOG_SYSLOG", "PULSE_LOG_JOURNAL"})
        if (std::getenv(n) != nullptr) return;
    ::setenv("PULSE_LOG_SYSLOG", "1", 0);
}

const FungsiAlsa* Alsa() {
    return Muat<FungsiAlsa>(BerkasAlsa, [](void* p, FungsiAlsa& t) {
        bool ok = true;
        KAVRISU_FUNGSI_ALSA(KAVRISU_CARI)
        return ok;
    });
}

} // namespace kavrisu
