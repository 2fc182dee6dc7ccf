# Fails unless PROGRAM's dynamic section needs exactly the C library.
execute_process(COMMAND readelf -d ${PROGRAM} OUTPUT_VARIABLE sekce RESULT_VARIABLE stav)
if(NOT stav EQUAL 0)
    message(FATAL_ERROR "readelf -d ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" knihovny "${sekce}")
if(NOT knihovny STREQUAL "Shared library: [libc.so.6]")
    message(FATAL_ERROR "${PROGRAM} needs ${knihovny}; expected only libc.so.6")
endif()
