# SPDX-FileCopyrightText: 2026 The Kavrisu Classic developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a fixed-seed run of the self-play tool and compares its trace line by
# line with the recorded one (trace-seed42.jsonl.xz): any change in what the
# game does shows here, with the first line that differs.
# Usage: cmake -DSELFPLAY=... -DGOLDEN=....jsonl.xz -DOUT=... -P trace_golden.cmake
# To record a new trace after an intended change of the game:
#   kavrisu-selfplay --games 50 --seed 42 --player alternate --mistakes 0.2 \
#     --trace - | xz -9e > tests/selfplay/trace-seed42.jsonl.xz
execute_process(
  COMMAND ${SELFPLAY} --games 50 --seed 42 --player alternate --mistakes 0.2 --trace ${OUT}
  RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "self-play ended with status ${status}")
endif()
execute_process(COMMAND xz -dc ${GOLDEN} OUTPUT_FILE ${OUT}.expected RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${GOLDEN} (xz status ${status})")
endif()
file(SHA256 ${OUT} actual_hash)
file(SHA256 ${OUT}.expected expected_hash)
if(actual_hash STREQUAL expected_hash)
  return()
endif()
file(STRINGS ${OUT} actual)
file(STRINGS ${OUT}.expected expected)
list(LENGTH actual n_actual)
list(LENGTH expected n_expected)
set(n ${n_actual})
if(n_expected LESS n)
  set(n ${n_expected})
endif()
set(line 0)
while(line LESS n)
  list(GET actual ${line} a)
  list(GET expected ${line} e)
  if(NOT a STREQUAL e)
    math(EXPR shown "${line} + 1")
    message(FATAL_ERROR "the trace differs first at line ${shown}:\n"
                        "  expected: ${e}\n  actual:   ${a}")
  endif()
  math(EXPR line "${line} + 1")
endwhile()
message(FATAL_ERROR "the trace has ${n_actual} lines, the recorded one ${n_expected}; "
                    "the first ${n} agree")
