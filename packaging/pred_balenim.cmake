# Run by cpack before it makes the package of a cross build, whose libraries dpkg-shlibdeps cannot
# read: the package depends on the C library from the highest GLIBC_ symbol version that the staged
# program needs. CPACK_NAHODNE_POLE_OBJDUMP: the target's objdump.
file(GLOB_RECURSE programy "${CPACK_TEMPORARY_DIRECTORY}/nahodne_pole")
list(FILTER programy INCLUDE REGEX "/bin/nahodne_pole$")
if(NOT programy)
    message(FATAL_ERROR "no bin/nahodne_pole under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
list(GET programy 0 program)
execute_process(COMMAND ${CPACK_NAHODNE_POLE_OBJDUMP} -T ${program}
    OUTPUT_VARIABLE symboly RESULT_VARIABLE stav)
string(REGEX MATCHALL "GLIBC_[0-9]+(\\.[0-9]+)+" verze "${symboly}")
if(NOT stav EQUAL 0 OR NOT verze)
    message(FATAL_ERROR "${CPACK_NAHODNE_POLE_OBJDUMP} -T lists no GLIBC_ version for ${program}")
endif()
set(nejvyssi 0)
foreach(v IN LISTS verze)
    string(REPLACE "GLIBC_" "" v ${v})
    if(v VERSION_GREATER nejvyssi)
        set(nejvyssi ${v})
    endif()
endforeach()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6 (>= ${nejvyssi})")
message(STATUS "${program}: Depends: ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
