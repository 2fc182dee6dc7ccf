# Makes the Windows download with cpack, checks that it holds the program and its texts and nothing
# else, and runs the dialogue table against the .exe unpacked from it.
# Variables: BUILD (the build tree), EMULATOR (runs a Windows program), TESTY (the dialogue tests).
set(tmp ${BUILD}/zip-test)
file(REMOVE_RECURSE ${tmp})
execute_process(COMMAND cpack -G ZIP -B ${tmp} WORKING_DIRECTORY ${BUILD}
    RESULT_VARIABLE stav OUTPUT_QUIET)
file(GLOB zip ${tmp}/nahodne_pole-*-win64.zip)
if(NOT stav EQUAL 0 OR zip STREQUAL "")
    message(FATAL_ERROR "cpack made no nahodne_pole-<version>-win64.zip")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zip} OUTPUT_VARIABLE obsah)
string(REGEX REPLACE "[^\n]*/" "" soubory "${obsah}")
string(REPLACE "\n" ";" soubory "${soubory}")
list(REMOVE_ITEM soubory "")
list(SORT soubory)
if(NOT soubory STREQUAL "LICENSE.txt;README.txt;nahodne_pole.exe")
    message(FATAL_ERROR "the ZIP holds: ${obsah}")
endif()

file(MAKE_DIRECTORY ${tmp}/rozbaleny)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${zip} WORKING_DIRECTORY ${tmp}/rozbaleny)
file(GLOB exe ${tmp}/rozbaleny/*/nahodne_pole.exe)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env NAHODNE_POLE_PROGRAM=Z:${exe}
            ${EMULATOR} ${TESTY} --gtest_filter=Program/Dialog.*
    RESULT_VARIABLE stav OUTPUT_VARIABLE vystup ERROR_VARIABLE vystup)
if(NOT stav EQUAL 0)
    message(FATAL_ERROR "the dialogues fail against the .exe from the ZIP:\n${vystup}")
endif()
string(REGEX MATCH "[0-9]+ tests?, listed below|PASSED  \\] [0-9]+ tests?" prosly "${vystup}")
message(STATUS "the .exe from the ZIP: ${prosly}")
file(REMOVE_RECURSE ${tmp})
