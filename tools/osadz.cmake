# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a binary file into a C++ source holding its bytes: cmake -DWEJSCIE=in -DWYJSCIE=out.cpp
# -DNAZWA=symbol -P osadz.cmake. Defines NAZWA[] and NAZWA_ROZMIAR.
file(READ "${WEJSCIE}" szesnastkowo HEX)
string(LENGTH "${szesnastkowo}" dlugosc)
math(EXPR rozmiar "${dlugosc} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bajty "${szesnastkowo}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bajty "${bajty}")
file(WRITE "${WYJSCIE}.tmp"
  "// Generated from ${WEJSCIE}; do not edit.\n"
  "#include <cstddef>\n#include <cstdint>\n\n"
  "extern const std::uint8_t ${NAZWA}[] = {\n    ${bajty}\n};\n"
  "extern const std::size_t ${NAZWA}_ROZMIAR = ${rozmiar};\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${WYJSCIE}.tmp" "${WYJSCIE}")
file(REMOVE "${WYJSCIE}.tmp")
