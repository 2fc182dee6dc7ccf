# The web build's tests: the program's own tests against the module, through Node's WASI, from the
# harness built natively beside this tree; and the page in real browsers.
include(ExternalProject)

find_program(NODE_PROGRAM node)
if(NOT NODE_PROGRAM)
    message(FATAL_ERROR "the web tests need Node.js (Debian: nodejs)")
endif()

# The host's own build of the harness: this tree's compilers make WebAssembly.
set(nativni ${CMAKE_CURRENT_BINARY_DIR}/nativni)
ExternalProject_Add(nativni_harness
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${nativni}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DNAHODNE_POLE_BENCH=OFF -DNAHODNE_POLE_INSTALL=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${nativni} --target programove_testy
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_CONFIGURE ON
    USES_TERMINAL_BUILD ON)
add_dependencies(nativni_harness nahodne_pole)

# The harness starts the module behind the toolchain's launcher, as it starts an arm64 program
# behind qemu.
list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " spoustec)
set(prostredi
    "NAHODNE_POLE_PROGRAM=$<TARGET_FILE:nahodne_pole>"
    "NAHODNE_POLE_SPOUSTEC=${spoustec}"
    "NAHODNE_POLE_GENERATOR=wasi-libc")

# Cases that cannot apply under Node, each with its reason.
set(nelze
    "Program/SelhaniZapisu.KonciChybouAHlasiJi/zavreny_vystup|Node opens /dev/null on a closed descriptor 0, 1 or 2 before the module starts"
    "Program/SelhaniZapisu.KonciChybouAHlasiJi/zavrena_roura|Node ignores SIGPIPE: the write fails with EPIPE, as zavrena_roura_bez_signalu expects"
    "Program/SelhaniCteni.KonciChybouAHlasiJi/adresar|Node's WASI reads a directory as a bad descriptor (EBADF), not EISDIR"
    "Program/SelhaniCteni.KonciChybouAHlasiJi/zavreny|Node opens /dev/null on a closed descriptor 0, 1 or 2 before the module starts")
set(vynechane "")
foreach(polozka IN LISTS nelze)
    string(REPLACE "|" ";" polozka "${polozka}")
    list(GET polozka 0 pripad)
    list(GET polozka 1 duvod)
    vynechany_test("wasm: ${pripad}" "${duvod}")
    list(APPEND vynechane ${pripad})
endforeach()
list(JOIN vynechane ":" vynechane)

foreach(sada Program/Dialog.* Program/SelhaniZapisu.* Program/SelhaniCteni.* Program.*)
    add_test(NAME "wasm: ${sada}"
        COMMAND ${nativni}/tests/programove_testy "--gtest_filter=${sada}-${vynechane}")
    set_tests_properties("wasm: ${sada}" PROPERTIES ENVIRONMENT "${prostredi}" TIMEOUT 300)
endforeach()

# The page within its budget: quick to load on a slow phone.
add_test(NAME web_rozpocet
    COMMAND ${CMAKE_COMMAND} -DSTRANKA=${PROJECT_BINARY_DIR}/nahodne_pole.html
            -DMODUL=$<TARGET_FILE:nahodne_pole> -P ${PROJECT_SOURCE_DIR}/web/rozpocet.cmake)
set_tests_properties(web_rozpocet PROPERTIES TIMEOUT 60)

# The page in real browsers, driven by puppeteer-core from the npm registry, pinned by the
# lockfile. It goes into this tree, beside copies of the scripts that import it, so that the source
# tree stays as it was.
find_program(NPM_PROGRAM npm)
if(NOT NPM_PROGRAM)
    message(FATAL_ERROR "the browser tests need npm (Debian: npm)")
endif()
set(web ${CMAKE_CURRENT_BINARY_DIR}/web)
foreach(soubor package.json package-lock.json mer.mjs testy/prohlizec.mjs testy/prohlizece.mjs)
    configure_file(${PROJECT_SOURCE_DIR}/web/${soubor} ${web}/${soubor} COPYONLY)
endforeach()
add_test(NAME web_npm_ci COMMAND ${NPM_PROGRAM} ci --no-audit --no-fund WORKING_DIRECTORY ${web})
set_tests_properties(web_npm_ci PROPERTIES FIXTURES_SETUP puppeteer TIMEOUT 600)

set(chromium_nazvy chromium chromium-browser google-chrome google-chrome-stable)
set(chromium_balik chromium)
set(firefox_nazvy firefox-esr firefox)
set(firefox_balik firefox-esr)
foreach(prohlizec chromium firefox)
    find_program(${prohlizec}_PROGRAM NAMES ${${prohlizec}_nazvy})
    if(NOT ${prohlizec}_PROGRAM)
        vynechany_test("web_${prohlizec}"
            "${prohlizec} is not installed (Debian: ${${prohlizec}_balik})")
        continue()
    endif()
    # Each leaves a screenshot of a finished run in this tree.
    add_test(NAME web_${prohlizec}
        COMMAND ${NODE_PROGRAM} ${web}/testy/prohlizec.mjs --browser ${prohlizec}
                --executable ${${prohlizec}_PROGRAM} --page ${PROJECT_BINARY_DIR}/nahodne_pole.html
                --screenshot ${PROJECT_BINARY_DIR}/${prohlizec}.png)
    set_tests_properties(web_${prohlizec} PROPERTIES FIXTURES_REQUIRED puppeteer TIMEOUT 300)
endforeach()
