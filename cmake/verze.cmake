# The project's version: that of the top entry of packaging/changelog, the one place it is written.
# Included before project(); run as a script, `cmake -P cmake/verze.cmake` prints it for the shell
# scripts.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog nahodne_pole_zaznam LIMIT_COUNT 1)
if(NOT nahodne_pole_zaznam MATCHES "^nahodne-pole \\(([0-9]+\\.[0-9]+\\.[0-9]+)\\) ")
    message(FATAL_ERROR "packaging/changelog: no version MAJOR.MINOR.PATCH in its top entry")
endif()
set(NAHODNE_POLE_VERZE ${CMAKE_MATCH_1})
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${NAHODNE_POLE_VERZE})
else()
    # A new changelog entry configures the tree again, so that no build keeps the old version.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${CMAKE_CURRENT_LIST_DIR}/../packaging/changelog)
endif()
