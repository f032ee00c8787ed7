// SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound libraries, opened by the music thread when it first needs them
// rather than linked: loading libpulse (with the codecs it brings),
// libasound and libmpg123 with the program would hold up every start by a
// few milliseconds before the title window could appear.
#pragma once

#include <alsa/asoundlib.h>
#include <mpg123.h>
#include <pulse/pulseaudio.h>

namespace kavrisu {

// The functions the music uses, per library.
#define KAVRISU_FUNGSI_MPG123(X)                                                                   \
    X(mpg123_new)                                                                                  \
    X(mpg123_delete)                                                                               \
    X(mpg123_param)                                                                                \
    X(mpg123_open)                                                                                 \
    X(mpg123_close)                                                                                \
    X(mpg123_getformat)                                                                            \
    X(mpg123_format_none)                                                                          \
    X(mpg123_format)                                                                               \
    X(mpg123_volume)                                                                               \
    X(mpg123_read)                                                                                 \
    X(mpg123_seek)

#define KAVRISU_FUNGSI_PULSE(X)                                                                    \
    X(pa_mainloop_new)                                                                             \
    X(pa_mainloop_free)                                                                            \
    X(pa_mainloop_get_api)                                                                         \
    X(pa_mainloop_prepare)                                                                         \
    X(pa_mainloop_poll)                                                                            \
    X(pa_mainloop_dispatch)                                                                        \
    X(pa_context_new)                                                                              \
    X(pa_context_connect)                                                                          \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_unref)                                                                            \
    X(pa_context_get_state)                                                                        \
    X(pa_operation_unref)                                                                          \
    X(pa_sample_spec_valid)                                                                        \
    X(pa_usec_to_bytes)                                                                            \
    X(pa_stream_new)                                                                               \
    X(pa_stream_unref)                                                                             \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_set_write_callback)                                                                \
    X(pa_stream_writable_size)                                                                     \
    X(pa_stream_begin_write)                                                                       \
    X(pa_stream_cancel_write)                                                                      \
    X(pa_stream_write)                                                                             \
    X(pa_stream_cork)                                                                              \
    X(pa_stream_flush)                                                                             \
    X(pa_stream_drain)

#define KAVRISU_FUNGSI_ALSA(X)                                                                     \
    X(snd_lib_error_set_handler)                                                                   \
    X(snd_pcm_open)                                                                                \
    X(snd_pcm_close)                                                                               \
    X(snd_pcm_set_params)                                                                          \
    X(snd_pcm_get_params)                                                                          \
    X(snd_pcm_prepare)                                                                             \
    X(snd_pcm_start)                                                                               \
    X(snd_pcm_drop)                                                                                \
    X(snd_pcm_recover)                                                                             \
    X(snd_pcm_state)                                                                               \
    X(snd_pcm_delay)                                                                               \
    X(snd_pcm_avail_update)                                                                        \
    X(snd_pcm_writei)                                                                              \
    X(snd_pcm_poll_descriptors_count)                                                              \
    X(snd_pcm_poll_descriptors)                                                                    \
    X(snd_pcm_poll_descriptors_revents)

// A member per function, of the function's own type and name (the name the
// header gives it, where a header renames one).
#define KAVRISU_PENUNJUK(nama) decltype(&::nama) nama = nullptr;
struct FungsiMpg123 {
    KAVRISU_FUNGSI_MPG123(KAVRISU_PENUNJUK)
};
struct FungsiPulse {
    KAVRISU_FUNGSI_PULSE(KAVRISU_PENUNJUK)
};
struct FungsiAlsa {
    KAVRISU_FUNGSI_ALSA(KAVRISU_PENUNJUK)
};
#undef KAVRISU_PENUNJUK

// Each library's functions, loaded on the first call (from any thread) and
// kept for the program's life; null where the library or one of its
// functions cannot be found.
const FungsiMpg123* Mpg123();
const FungsiPulse* Pulse();
const FungsiAlsa* Alsa();

// libpulse prints its own errors on the terminal (a sound server's memory
// that it cannot map under a low limit of address space, for one): they go
// to the system log instead, unless the user chose the level or the place
// of its messages (PULSE_LOG, PULSE_LOG_SYSLOG, PULSE_LOG_JOURNAL). Call it
// before any thread starts, as it sets a variable of the environment.
void SiapkanLogSuara();

} // namespace kavrisu
