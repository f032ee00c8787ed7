# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a fixed-seed run of the self-play tool and compares the SHA-256 of its
# trace with the recorded one: any change in what the game does shows here.
# Usage: cmake -DSELFPLAY=... -DOUT=... -DEXPECTED=... -P trace_hash.cmake
execute_process(
  COMMAND ${SELFPLAY} --games 50 --seed 42 --player alternate --mistakes 0.2 --trace ${OUT}
  RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "self-play ended with status ${status}")
endif()
file(SHA256 ${OUT} actual)
if(NOT actual STREQUAL EXPECTED)
  message(FATAL_ERROR "trace hash ${actual}, expected ${EXPECTED}")
endif()
