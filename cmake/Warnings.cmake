# SPDX-License-Identifier: MIT
# Every target of the project compiles with the same strict warning set.
function(bindora_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(BINDORA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
