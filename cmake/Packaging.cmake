# SPDX-License-Identifier: MIT
# Desktop integration and the Debian package: `cmake --install` puts the program, its menu
# entry, its icons in the desktop's icon theme and its AppStream metainfo in place; CPack
# wraps the same tree into a .deb.

if(NOT TARGET bindora)
    return()
endif()

include(GNUInstallDirs)

# The program file's own icon on Windows.
if(WIN32)
    target_sources(bindora PRIVATE ${PROJECT_SOURCE_DIR}/assets/windows/bindora.rc)
endif()

set(BINDORA_RELEASE_DATE 2026-12-12)
set(BINDORA_DESKTOP_DIR ${PROJECT_BINARY_DIR}/desktop)
set(desktop_entry ${BINDORA_DESKTOP_DIR}/${BINDORA_APP_ID}.desktop)
set(metainfo ${BINDORA_DESKTOP_DIR}/${BINDORA_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/assets/desktop/bindora.desktop.in ${desktop_entry} @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/assets/desktop/bindora.metainfo.xml.in ${metainfo} @ONLY)

install(TARGETS bindora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48)
    install(FILES ${BINDORA_ICON_PNG_DIR}/icon-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${BINDORA_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bindora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Bindora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plan an affinity measurement on a binding biosensor")
# Debian wants the long description in lines of at most 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Bindora suggests the highest analyte concentration of a six-point serial"
    "dilution and the ligand capture level for a KD measurement on a label-free"
    "binding biosensor, from one test injection and the class of its"
    "dissociation curve.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Bindora developers <developers@bindora.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
