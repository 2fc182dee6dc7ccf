# The packages made of an install: a .deb on Linux, a ZIP for Windows.

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "random integers from a range, printed beside a sorted copy")
set(CPACK_PACKAGE_CONTACT "nahodne_pole maintainers <maintainers@nahodne-pole.invalid>")
set(CPACK_STRIP_FILES ON)
# Whatever the umask of the one who packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
    # The program beside texts for Windows users, in CR LF, which Notepad before Windows 10 1809
    # needs to show more than one line.
    configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
    configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt
        DESTINATION . COMPONENT program)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
    include(CPack)
    return()
endif()

# The Debian package: its documents, and the manual page gzip-compressed as Debian ships them. They
# stay out of a plain install, which keeps the plain page.
set(doc ${CMAKE_INSTALL_DATAROOTDIR}/doc/nahodne-pole)
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
    function(gzip_kopie zdroj cil)
        add_custom_command(OUTPUT ${cil}
            COMMAND ${GZIP_PROGRAM} -9 -n -c ${zdroj} > ${cil}
            DEPENDS ${zdroj}
            VERBATIM)
    endfunction()
    gzip_kopie(${CMAKE_CURRENT_LIST_DIR}/changelog changelog.gz)
    gzip_kopie(${PROJECT_SOURCE_DIR}/man/nahodne_pole.1 nahodne_pole.1.gz)
    add_custom_target(nahodne_pole_deb_soubory ALL DEPENDS changelog.gz nahodne_pole.1.gz)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/nahodne_pole.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT deb EXCLUDE_FROM_ALL)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
        DESTINATION ${doc} COMPONENT deb EXCLUDE_FROM_ALL)
else()
    message(WARNING "gzip not found: the Debian package would lack its manual page and changelog")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nahodne-pole)
set(CPACK_PACKAGE_DESCRIPTION [[
A console program that asks for a count and two bounds, fills an array
with pseudo-random integers from that range and prints it beside a copy
sorted largest first. Its texts are Czech.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program deb)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
if(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps would want the target's C library installed as a package of the machine's, and
    # CPack would name the machine's architecture.
    if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
    else()
        message(WARNING "no Debian architecture known for ${CMAKE_SYSTEM_PROCESSOR}")
    endif()
    set(CPACK_NAHODNE_POLE_OBJDUMP ${CMAKE_OBJDUMP})
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/pred_balenim.cmake)
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Installed-Size as dpkg counts it, set after CPack has made the package; python3 is looked up
# then, so that one installed after the configure serves too.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/po_baleni.cmake)
include(CPack)
