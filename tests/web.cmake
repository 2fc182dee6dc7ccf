# The web build's tests: the program's own tests against the module, through Node's WASI, from the
# harness built natively beside this tree; and the page in real browsers.
include(ExternalProject)
# The tests of tests/CMakeLists.txt, defined before these.
get_property(testy_pred DIRECTORY PROPERTY TESTS)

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
# behind qemu: its words as a list, each ';' escaped here so that the value stays one variable.
string(REPLACE ";" "\\;" spoustec "${CMAKE_CROSSCOMPILING_EMULATOR}")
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

# The page's reply line: its rules as a table of cases, in milliseconds.
add_test(NAME web_radek
    COMMAND ${NODE_PROGRAM} --test --test-reporter=spec
            ${PROJECT_SOURCE_DIR}/web/testy/radek_test.mjs)
set_tests_properties(web_radek PROPERTIES TIMEOUT 60)

# What the page tells a screen reader, and through which channel: a table of cases.
add_test(NAME web_ohlaseni
    COMMAND ${NODE_PROGRAM} --test --test-reporter=spec
            ${PROJECT_SOURCE_DIR}/web/testy/ohlaseni_test.mjs)
set_tests_properties(web_ohlaseni PROPERTIES TIMEOUT 60)

# The console's phases: each transition of the table, and every other refused.
add_test(NAME web_faze
    COMMAND ${NODE_PROGRAM} --test --test-reporter=spec ${PROJECT_SOURCE_DIR}/web/testy/faze_test.mjs)
set_tests_properties(web_faze PROPERTIES TIMEOUT 60)

# The page's bridge to WASI under Node: its calls, and the module run through it, pausing in its
# reads as in a browser.
add_test(NAME web_most COMMAND ${NODE_PROGRAM} --test ${PROJECT_SOURCE_DIR}/web/testy/most_test.mjs)
set_tests_properties(web_most PROPERTIES
    ENVIRONMENT "NAHODNE_POLE_MODUL=$<TARGET_FILE:nahodne_pole>" TIMEOUT 120)

# The web benchmark's verdict: its intervals, its bars, and its extra loads while unsteady.
add_test(NAME web_mer_soud
    COMMAND ${NODE_PROGRAM} --test --test-reporter=spec
            ${PROJECT_SOURCE_DIR}/web/testy/mer_soud_test.mjs)
set_tests_properties(web_mer_soud PROPERTIES TIMEOUT 60)

# The module's link runs no wasm-opt of clang's own: the build's own step is the only one.
if(CMAKE_GENERATOR MATCHES "Makefiles")
    add_test(NAME web_bez_wasm_opt_clangu
        COMMAND ${CMAKE_COMMAND} -DLINK=${PROJECT_BINARY_DIR}/src/CMakeFiles/nahodne_pole.dir/link.txt
                -DDIR=${PROJECT_BINARY_DIR}/src -P ${CMAKE_CURRENT_SOURCE_DIR}/wasm_opt.cmake)
    set_tests_properties(web_bez_wasm_opt_clangu PROPERTIES TIMEOUT 60)
else()
    vynechany_test(web_bez_wasm_opt_clangu
        "the link command is read as the Makefile generator writes it")
endif()

# The page within its budget: quick to load on a slow phone.
add_test(NAME web_rozpocet
    COMMAND ${CMAKE_COMMAND} -DSTRANKA=${PROJECT_BINARY_DIR}/nahodne_pole.html
            -DMODUL=$<TARGET_FILE:nahodne_pole> -P ${PROJECT_SOURCE_DIR}/web/rozpocet.cmake)
set_tests_properties(web_rozpocet PROPERTIES TIMEOUT 60)

# The page in real browser engines, the scripts of web/ run as they stand in the source tree. Their
# npm packages go into this tree, installed only when web/package-lock.json changed since the last
# install; where npm ci fails, as without the registry, the browser tests skip themselves.
find_program(NPM_PROGRAM npm)
if(NOT NPM_PROGRAM)
    message(FATAL_ERROR "the browser tests need npm (Debian: npm)")
endif()
set(npm_slozka ${CMAKE_CURRENT_BINARY_DIR}/web)
add_test(NAME web_npm
    COMMAND ${NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/web/testy/moduly.mjs ${npm_slozka} ${NPM_PROGRAM})
set_tests_properties(web_npm PROPERTIES FIXTURES_SETUP npm_baliky SKIP_RETURN_CODE 77 TIMEOUT 600)

# ESLint (an npm package too) over every script of web/ as it stands in the source tree, the
# page's modules among them: a name a module uses and does not import fails with no build.
add_test(NAME web_lint COMMAND ${NODE_PROGRAM} ${PROJECT_SOURCE_DIR}/web/testy/lintuj.mjs)
set_tests_properties(web_lint PROPERTIES
    ENVIRONMENT "NAHODNE_POLE_NODE_MODULES=${npm_slozka}/node_modules"
    FIXTURES_REQUIRED npm_baliky SKIP_RETURN_CODE 77 TIMEOUT 120)
# Its rule of our own, for the functions that Node scripts hand to the page: a table of scripts.
add_test(NAME web_lint_funkce_stranky
    COMMAND ${NODE_PROGRAM} --test-reporter=spec
            ${PROJECT_SOURCE_DIR}/web/testy/funkce_stranky_test.mjs)
set_tests_properties(web_lint_funkce_stranky PROPERTIES
    ENVIRONMENT "NAHODNE_POLE_NODE_MODULES=${npm_slozka}/node_modules"
    FIXTURES_REQUIRED npm_baliky SKIP_RETURN_CODE 77 TIMEOUT 60)

# Each engine: its program (a browser, or a WebDriver server), what else it needs, its packages.
set(chromium_programy chromium chromium-browser google-chrome google-chrome-stable)
set(chromium_baliky chromium)
set(firefox_programy firefox-esr firefox)
set(firefox_baliky firefox-esr)
set(webkitgtk_programy WebKitWebDriver)
set(webkitgtk_pomocne xvfb-run)
set(webkitgtk_baliky "webkit2gtk-driver xvfb")
set(wpe_programy WPEWebDriver)
set(wpe_pomocne cog)
set(wpe_baliky "wpewebkit-driver cog")
foreach(motor chromium firefox webkitgtk wpe)
    find_program(${motor}_PROGRAM NAMES ${${motor}_programy})
    set(chybi "")
    if(NOT ${motor}_PROGRAM)
        list(GET ${motor}_programy 0 chybi)
    endif()
    foreach(pomocny IN LISTS ${motor}_pomocne)
        find_program(${pomocny}_PROGRAM ${pomocny})
        if(NOT ${pomocny}_PROGRAM AND NOT chybi)
            set(chybi ${pomocny})
        endif()
    endforeach()
    if(chybi)
        vynechany_test("web_${motor}" "${chybi} is not installed (Debian: ${${motor}_baliky})")
        continue()
    endif()
    # Each leaves a screenshot of a finished run in this tree, and one on a phone's screen. Its
    # cases stop at 180 s, which leaves time within the timeout to restart a hung engine and close.
    add_test(NAME web_${motor}
        COMMAND ${NODE_PROGRAM} --test-reporter=spec ${PROJECT_SOURCE_DIR}/web/testy/prohlizece.mjs
                --engine ${motor} --executable ${${motor}_PROGRAM}
                --page ${PROJECT_BINARY_DIR}/nahodne_pole.html
                --screenshot ${PROJECT_BINARY_DIR}/${motor}.png --time-limit 180)
    set_tests_properties(web_${motor} PROPERTIES
        ENVIRONMENT "NAHODNE_POLE_NODE_MODULES=${npm_slozka}/node_modules"
        FIXTURES_REQUIRED npm_baliky SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()

# A run of one case alone leaves the screenshots of the cases it does not run: in Chromium, the
# quickest engine to start.
if(chromium_PROGRAM)
    add_test(NAME web_snimky_vyberu
        COMMAND ${CMAKE_COMMAND} -DNODE=${NODE_PROGRAM}
                -DSKRIPT=${PROJECT_SOURCE_DIR}/web/testy/prohlizece.mjs -DENGINE=chromium
                -DEXECUTABLE=${chromium_PROGRAM} -DPAGE=${PROJECT_BINARY_DIR}/nahodne_pole.html
                -DDIR=${CMAKE_CURRENT_BINARY_DIR}/snimky_vyberu
                -P ${CMAKE_CURRENT_SOURCE_DIR}/web_vyber.cmake)
    set_tests_properties(web_snimky_vyberu PROPERTIES
        ENVIRONMENT "NAHODNE_POLE_NODE_MODULES=${npm_slozka}/node_modules"
        FIXTURES_REQUIRED npm_baliky SKIP_REGULAR_EXPRESSION "skipped: " TIMEOUT 120)
else()
    vynechany_test(web_snimky_vyberu "chromium is not installed (Debian: ${chromium_baliky})")
endif()

# Orca in Chromium, Firefox and WebKitGTK's MiniBrowser, in a desktop of the test's own: each
# leaves what was said in this tree (ctecka-chromium.txt, ...), an utterance a record; espeak-ng
# tells whether each number was heard with its sign. The accessibility bus's launcher stands
# outside PATH, and MiniBrowser in the library folder of its WebKitGTK.
set(ctecka_baliky "orca speech-dispatcher at-spi2-core dbus xdotool xvfb espeak-ng")
set(ctecka_chybi "")
foreach(program orca speech-dispatcher dbus-daemon Xvfb xdotool at-spi-bus-launcher espeak-ng)
    find_program(${program}_PROGRAM ${program} PATHS /usr/libexec /usr/lib/at-spi2-core)
    if(NOT ${program}_PROGRAM AND NOT ctecka_chybi)
        set(ctecka_chybi ${program})
    endif()
endforeach()
file(GLOB minibrowser /usr/lib/*/webkit2gtk-4.*/MiniBrowser /usr/libexec/webkit2gtk-4.*/MiniBrowser)
set(ctecka_webkitgtk "")
if(minibrowser)
    list(GET minibrowser 0 ctecka_webkitgtk)
endif()
set(ctecka_webkitgtk_baliky ${webkitgtk_baliky})
set(ctecka_chromium ${chromium_PROGRAM})
set(ctecka_chromium_baliky ${chromium_baliky})
set(ctecka_firefox ${firefox_PROGRAM})
set(ctecka_firefox_baliky ${firefox_baliky})
# What Orca 43.1 says in WebKitGTK 2.50's MiniBrowser is only the first prompt of each load, as
# the reply field's name when the field gets the focus, and that is what its test holds to (with
# the replies reaching the page and the live region). Measured with the accessibility tree's
# events: WebKit sends children-changed:add on the live region at each announcement; Orca's
# WebKitGTK script acts on no added child of a live region and on no second focus of the same
# object, and says nothing of the status line's focus after a run, so that after the first prompt
# nothing of a run is heard, not its end either. A new reply field for every prompt made the
# prompts heard there, but repeated the speech in Chromium and Firefox.
foreach(motor chromium firefox webkitgtk)
    if(NOT ctecka_${motor})
        list(GET ${motor}_programy 0 chybi)
        if(motor STREQUAL "webkitgtk")
            set(chybi MiniBrowser)
        endif()
        vynechany_test("web_ctecka_${motor}"
            "${chybi} is not installed (Debian: ${ctecka_${motor}_baliky})")
        continue()
    elseif(ctecka_chybi)
        vynechany_test("web_ctecka_${motor}"
            "${ctecka_chybi} is not installed (Debian: ${ctecka_baliky})")
        continue()
    endif()
    add_test(NAME web_ctecka_${motor}
        COMMAND ${NODE_PROGRAM} --test-reporter=spec ${PROJECT_SOURCE_DIR}/web/testy/ctecka.mjs
                --engine ${motor} --executable ${ctecka_${motor}}
                --page ${PROJECT_BINARY_DIR}/nahodne_pole.html
                --speech ${PROJECT_BINARY_DIR}/ctecka-${motor}.txt --time-limit 100)
    set_tests_properties(web_ctecka_${motor} PROPERTIES TIMEOUT 120)
endforeach()

# Each test here with a home of its own in this tree, removed with it: the browsers, their drivers
# and the desktop keep their profiles, caches and downloads there, and npm its cache, not in the
# home of whoever runs the tests (root's, under CI).
get_property(testy DIRECTORY PROPERTY TESTS)
list(REMOVE_ITEM testy ${testy_pred})
foreach(test IN LISTS testy)
    get_test_property("${test}" SKIP_REGULAR_EXPRESSION vynechany)
    if(vynechany STREQUAL "^skipped: ")
        # vynechany_test's: it only says why. Another test may read a skip line of its own (as
        # web_snimky_vyberu does) and still starts a browser.
        continue()
    endif()
    string(MAKE_C_IDENTIFIER "${test}" jmeno)
    set(domov ${CMAKE_CURRENT_BINARY_DIR}/domovy/${jmeno})
    file(MAKE_DIRECTORY ${domov})
    set_property(TEST "${test}" APPEND PROPERTY ENVIRONMENT
        "HOME=${domov}" "XDG_CONFIG_HOME=${domov}/.config" "XDG_CACHE_HOME=${domov}/.cache"
        "XDG_DATA_HOME=${domov}/.local/share" "XDG_STATE_HOME=${domov}/.local/state"
        "npm_config_cache=${CMAKE_CURRENT_BINARY_DIR}/npm-cache")
endforeach()
