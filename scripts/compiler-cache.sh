# SPDX-License-Identifier: MIT
# Sourced by the build and test scripts: every compiler of the build (g++, clang++ for the fuzz
# targets, em++ for the page) goes through ccache, whose cache lives in the user's cache folder,
# outside the clone, so that a fresh clone builds from what an earlier clone compiled. Paths
# are hashed relative to the clone, so a clone in another folder finds the same entries.
# Sets BINDORA_CACHE_OPTIONS for cmake's configure; without ccache it is empty.
BINDORA_CACHE_OPTIONS=()
if command -v ccache >/dev/null; then
    BINDORA_CACHE_OPTIONS=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # cmake takes this as the launcher of any build folder configured for the first time.
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache
    export CCACHE_BASEDIR=$PWD
    # Debug information then names the clone that compiled first; the tests never read it.
    export CCACHE_NOHASHDIR=1
    export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-3G}
fi
