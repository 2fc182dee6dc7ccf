# Run by cpack after it has made the packages: each .deb gets its Installed-Size as dpkg counts it
# (see velikost_deb.py).
find_program(python python3)
if(NOT python)
    message(FATAL_ERROR "python3 is not installed (Debian: python3): the package's Installed-Size "
        "would follow the file system")
endif()
foreach(balik IN LISTS CPACK_PACKAGE_FILES)
    if(balik MATCHES "\\.deb$")
        execute_process(COMMAND ${python}
                ${CMAKE_CURRENT_LIST_DIR}/velikost_deb.py ${balik}
            RESULT_VARIABLE stav)
        if(NOT stav EQUAL 0)
            message(FATAL_ERROR "cannot set the Installed-Size of ${balik}")
        endif()
    endif()
endforeach()
