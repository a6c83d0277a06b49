# SPDX-License-Identifier: MIT
# Desktop integration and the Debian package: `cmake --install` puts the window program and
# the table planner, their manual pages, the menu entry, the icons in the desktop's icon
# theme, the AppStream metainfo and the Debian copyright and changelog in place, and the page
# edition with a menu entry of its own that opens it in the default browser; CPack wraps the
# same tree into a .deb that lintian accepts.

if(NOT TARGET bindora)
    return()
endif()

include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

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

install(TARGETS bindora bindora-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${desktop_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The page edition: the ready page committed in dist/, so the package needs no web build. Its
# entry is written at install time (cmake/install_page_entry.cmake.in says why); it lands after
# the window's entry, which has made its folder.
install(FILES ${PROJECT_SOURCE_DIR}/dist/bindora.html DESTINATION ${CMAKE_INSTALL_DATADIR}/bindora)
set(page_entry_template ${PROJECT_SOURCE_DIR}/assets/desktop/bindora-page.desktop.in)
set(page_entry_name ${BINDORA_APP_ID}.Page.desktop)
set(page_entry_dir ${CMAKE_INSTALL_DATADIR}/applications)
set(page_dir ${CMAKE_INSTALL_DATADIR}/bindora)
set(page_entry_staging ${BINDORA_DESKTOP_DIR}/page-entry)
configure_file(${PROJECT_SOURCE_DIR}/cmake/install_page_entry.cmake.in
    ${BINDORA_DESKTOP_DIR}/install_page_entry.cmake @ONLY)
install(SCRIPT ${BINDORA_DESKTOP_DIR}/install_page_entry.cmake)
foreach(size 16 32 48)
    install(FILES ${BINDORA_ICON_PNG_DIR}/icon-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${BINDORA_APP_ID}.png)
endforeach()

# Manual pages: written in scdoc, converted and compressed at build time (gzip -9n, as Debian
# wants them: best compression, no name or time stamp inside).
find_program(BINDORA_SCDOC scdoc)
find_program(BINDORA_GZIP gzip)
if(NOT BINDORA_SCDOC OR NOT BINDORA_GZIP)
    message(FATAL_ERROR "The manual pages need scdoc and gzip: install scdoc")
endif()
execute_process(COMMAND date -u -d "${BINDORA_RELEASE_DATE}" +%s
    OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(BINDORA_PACKAGING_DIR ${PROJECT_BINARY_DIR}/packaging)
set(manual_pages)
foreach(program bindora bindora-batch)
    set(source ${BINDORA_PACKAGING_DIR}/${program}.1.scd)
    set(page ${BINDORA_PACKAGING_DIR}/${program}.1.gz)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${program}.1.scd.in ${source} @ONLY)
    # The page's date is the release day, not the day of the build.
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${release_epoch}
                sh -c "\"$0\" <\"$1\" | \"$2\" -9n >\"$3\""
                ${BINDORA_SCDOC} ${source} ${BINDORA_GZIP} ${page}
        DEPENDS ${source}
        COMMENT "Writing the manual page of ${program}"
        VERBATIM)
    list(APPEND manual_pages ${page})
endforeach()
add_custom_target(bindora_manual_pages ALL DEPENDS ${manual_pages})
install(FILES ${manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's copyright (machine-readable) and changelog, where Debian keeps them.
set(changelog ${BINDORA_PACKAGING_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND sh -c "\"$0\" -9n <\"$1\" >\"$2\"" ${BINDORA_GZIP}
            ${PROJECT_SOURCE_DIR}/packaging/changelog ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    COMMENT "Compressing the changelog"
    VERBATIM)
add_custom_target(bindora_changelog ALL DEPENDS ${changelog})
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/bindora)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION ${doc_dir})

# What lintian says of the page and its entry that does not hold here, each with its reason.
set(lintian_overrides ${BINDORA_PACKAGING_DIR}/bindora.lintian-overrides)
configure_file(${PROJECT_SOURCE_DIR}/packaging/bindora.lintian-overrides.in ${lintian_overrides} @ONLY)
install(FILES ${lintian_overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
    RENAME bindora)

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
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Directories 0755 and files 0644 (0755 for programs) whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
# The libraries' packages come from dpkg-shlibdeps, which adds them to this list; the page's
# entry opens the page with xdg-open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
