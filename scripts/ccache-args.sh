#!/usr/bin/env bash
# Prints the CMake arguments that put ccache in front of the compilers, when it is installed; its
# cache lives outside the clone (~/.cache/ccache), so that every build folder and clone on the
# machine shares it. Paths under the clone are hashed relative to it, so that a clone elsewhere on
# the machine finds what another compiled.
if command -v ccache >/dev/null 2>&1; then
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  launcher="env;CCACHE_BASEDIR=$root;CCACHE_NOHASHDIR=1;ccache"
  echo "-DCMAKE_C_COMPILER_LAUNCHER=$launcher -DCMAKE_CXX_COMPILER_LAUNCHER=$launcher"
fi
