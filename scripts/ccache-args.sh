#!/usr/bin/env bash
# Prints the CMake arguments that put ccache in front of the compilers, when it is installed; its
# cache lives outside the clone (~/.cache/ccache), so that every build folder and clone on the
# machine shares it.
if command -v ccache >/dev/null 2>&1; then
  echo "-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
