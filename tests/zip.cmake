# Makes the Windows download with cpack, checks that it holds the program and its texts and nothing
# else, that the texts are for Windows users in CR LF, that the .exe carries its version and the
# stack protector, and runs the dialogue table against the .exe unpacked from it.
# Variables: BUILD (the build tree), EMULATOR (runs a Windows program), TESTY (the dialogue tests).
cmake_minimum_required(VERSION 3.25)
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
get_filename_component(slozka ${exe} DIRECTORY)
string(REGEX REPLACE ".*/nahodne_pole-(.*)-win64\\.zip$" "\\1" verze "${zip}")

# Read as bytes, as file(READ) drops every CR of a text.
foreach(text README.txt LICENSE.txt)
    file(READ ${slozka}/${text} bajty HEX)
    string(REGEX REPLACE "(..)" "\\1 " bajty "${bajty}")
    string(REPLACE "0d 0a " "" bez_crlf "${bajty}")
    if(NOT bajty MATCHES "0d 0a $" OR bez_crlf MATCHES "(^| )0[ad] ")
        message(FATAL_ERROR "${text} in the ZIP does not end every line in CR LF")
    endif()
endforeach()
file(READ ${slozka}/README.txt obsah)
if(obsah MATCHES "apt-get|cmake|```")
    message(FATAL_ERROR "README.txt in the ZIP is not written for Windows users:\n${obsah}")
endif()
if(NOT obsah MATCHES "nahodne_pole-${verze}\\.tar\\.gz")
    message(FATAL_ERROR "README.txt in the ZIP does not name the source nahodne_pole-${verze}.tar.gz")
endif()

# The version resource's strings, UTF-16LE, each value after its key and up to two bytes of padding.
function(utf16 text vysledek)
    string(HEX "${text}" hex)
    string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
    set(${vysledek} ${hex} PARENT_SCOPE)
endfunction()
file(READ ${exe} obsah HEX)
foreach(par "FileVersion=${verze}" "ProductVersion=${verze}" "ProductName=nahodne_pole"
        "LegalCopyright=Copyright ")
    string(REGEX REPLACE "=.*" "" klic "${par}")
    string(REGEX REPLACE "^[^=]*=" "" hodnota "${par}")
    utf16("${klic}" klic16)
    utf16("${hodnota}" hodnota16)
    if(NOT obsah MATCHES "${klic16}0000(0000)?${hodnota16}")
        message(FATAL_ERROR "the .exe from the ZIP has no version resource with ${klic} ${hodnota}")
    endif()
endforeach()
file(STRINGS ${exe} ochrana REGEX "stack smashing detected")
if(ochrana STREQUAL "")
    message(FATAL_ERROR "the .exe from the ZIP has no stack protector")
endif()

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
