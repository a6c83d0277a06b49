# SPDX-License-Identifier: MIT
# The hardening Debian builds its own packages with: fortified C library calls and a strong
# stack protector in optimised code, relocations read-only and bound at start. (Position-
# independent executables are the compiler's default there.) The sanitized build goes without
# the fortified calls: the sanitizers replace them with checks of their own.
if(NOT BINDORA_SANITIZE)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2> -fstack-protector-strong)
endif()
add_link_options(LINKER:-z,relro LINKER:-z,now)
