# SPDX-License-Identifier: MIT
# The faces that stand in for Verdana where a computer lacks it (layout/font_style.h names
# their family): the window carries them as resources, the page embeds them cut down to its
# characters. One entry a face: file name without ".ttf", weight, italic (0 or 1).

set(BINDORA_STAND_IN_FACES
    DejaVuSansCondensed:400:0
    DejaVuSansCondensed-Bold:700:0
    DejaVuSansCondensed-Oblique:400:1
    DejaVuSansCondensed-BoldOblique:700:1)

find_path(BINDORA_STAND_IN_FONT_DIR DejaVuSansCondensed.ttf
    PATHS /usr/share/fonts/truetype/dejavu
    DOC "Folder of the DejaVu Sans Condensed font files (Debian package fonts-dejavu-extra)")
if(NOT BINDORA_STAND_IN_FONT_DIR)
    message(FATAL_ERROR "The window and the page carry the DejaVu Sans Condensed faces: install "
        "fonts-dejavu-extra or set BINDORA_STAND_IN_FONT_DIR")
endif()
