# Every rule the project's code is built by, in one place: the language standard, the warnings, each
# platform's own compile and link flags, the sanitizers, the fuzzer's instrumentation and the
# hardening. Every target of the project links nahodne_pole_nastaveni, so no object is built
# without them; the toolchain files say only what the target is.

# Warnings become errors through CMake's own CMAKE_COMPILE_WARNING_AS_ERROR, which the strict
# presets set.
add_library(nahodne_pole_nastaveni INTERFACE)
target_compile_features(nahodne_pole_nastaveni INTERFACE cxx_std_20)
if(MSVC)
    target_compile_options(nahodne_pole_nastaveni INTERFACE /W4 $<$<COMPILE_LANGUAGE:CXX>:/permissive->)
else()
    target_compile_options(nahodne_pole_nastaveni INTERFACE
        -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    # The program throws nothing and asks no type at run time; the page carries the module, so
    # every byte counts. -O0 last on the link line keeps clang from running a wasm-opt that it
    # finds installed: the web build runs Binaryen itself, as one step of its own, so that the
    # module is the same bytes whatever else the machine has. That step strips the names, which it
    # reads first.
    target_compile_options(nahodne_pole_nastaveni INTERFACE
        $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti>)
    target_link_options(nahodne_pole_nastaveni INTERFACE -O0)
endif()
if(WIN32 AND NOT MSVC)
    # Every executable linked statically, so that it starts without MinGW's DLLs beside it: the
    # test runners use the C++ runtime, and the program, which uses nothing of it, must not bring
    # in a DLL that a copied .exe would not find through a stray use.
    target_link_options(nahodne_pole_nastaveni INTERFACE -static)
elseif(NOT WIN32)
    # The program uses nothing of libstdc++ or libm; without this clang++ still links them, and
    # loading libstdc++ alone costs a run many times the instructions of the rest.
    include(CheckLinkerFlag)
    check_linker_flag(CXX "LINKER:--as-needed" NAHODNE_POLE_MA_AS_NEEDED)
    if(NAHODNE_POLE_MA_AS_NEEDED)
        target_link_options(nahodne_pole_nastaveni INTERFACE LINKER:--as-needed)
    endif()
endif()
if(NAHODNE_POLE_SANITIZE)
    set(sanitizery -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(nahodne_pole_nastaveni INTERFACE ${sanitizery})
    target_link_options(nahodne_pole_nastaveni INTERFACE ${sanitizery})
endif()
if(NAHODNE_POLE_FUZZ)
    # libFuzzer (clang only): its coverage instrumentation for the code under test alone, which
    # stays out of every other target; and the fuzzer's own main and runtime for its program.
    add_library(nahodne_pole_fuzz_pokryti INTERFACE)
    target_compile_options(nahodne_pole_fuzz_pokryti INTERFACE -fsanitize=fuzzer-no-link)
    add_library(nahodne_pole_fuzz_program INTERFACE)
    target_compile_options(nahodne_pole_fuzz_program INTERFACE -fsanitize=fuzzer)
    target_link_options(nahodne_pole_fuzz_program INTERFACE -fsanitize=fuzzer)
endif()

# Hardening: Debian's default, as dpkg-buildflags gives it, wherever the compiler takes a flag for
# the target. The tests check every object of the program against NAHODNE_POLE_ZPEVNENI and
# NAHODNE_POLE_FORTIFY. Exempt:
# - sanitizer builds, whose checks are stronger and whose runtime does not sit beside fortify;
# - MSVC, which has its own (/GS is on by default); this route is not tested;
# - wasm32-wasi: wasi-libc has no stack protector runtime (a protected function cannot link, for
#   want of __stack_chk_guard), and clang takes neither -fstack-clash-protection nor
#   -fcf-protection there. The return addresses are on the engine's own stack, out of the module's
#   reach, and calls through a pointer are checked against their type by the engine. No
#   _FORTIFY_SOURCE either: wasi-libc's headers have no fortified functions, so it would do
#   nothing (NAHODNE_POLE_FORTIFY says so to the hardening test).
# - Windows: -fstack-clash-protection. Windows probes each new page of the stack itself
#   (___chkstk_ms), which is what the flag adds elsewhere, and MinGW's gcc 12 fails on it with an
#   internal error in a function with a large frame.
# - -fcf-protection is x86's: the arm64 compiler rejects it.
add_library(nahodne_pole_zpevneni INTERFACE)
target_link_libraries(nahodne_pole_nastaveni INTERFACE nahodne_pole_zpevneni)
set(NAHODNE_POLE_ZPEVNENI "")
set(NAHODNE_POLE_FORTIFY "")
if(NOT NAHODNE_POLE_SANITIZE AND NOT MSVC)
    include(CheckCXXCompilerFlag)
    include(CheckCXXSourceCompiles)
    foreach(volba -fstack-protector-strong -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "NAHODNE_POLE_MA${volba}" promenna)
        check_cxx_compiler_flag(${volba} ${promenna})
        if(NOT ${promenna} OR (CMAKE_SYSTEM_NAME STREQUAL "WASI" AND volba MATCHES "^-fstack-") OR
           (WIN32 AND volba STREQUAL "-fstack-clash-protection"))
            continue()
        endif()
        list(APPEND NAHODNE_POLE_ZPEVNENI ${volba})
    endforeach()
    target_compile_options(nahodne_pole_zpevneni INTERFACE ${NAHODNE_POLE_ZPEVNENI})
    if(WIN32)
        # MinGW's libssp links in statically, as every executable here is linked -static; for the
        # guard's random value it imports ADVAPI32.dll, which is part of Windows.
        target_link_options(nahodne_pole_zpevneni INTERFACE -fstack-protector-strong)
    elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(nahodne_pole_zpevneni INTERFACE LINKER:-z,relro,-z,now)
    endif()

    # Fortification needs the optimiser, so a Debug build has none. A level of 2 or more that the
    # caller's flags or the compiler itself already set is kept: it is only ever raised. (Some
    # compilers define it only when optimising, hence -O2 in the check.)
    if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
        set(NAHODNE_POLE_FORTIFY "vyjimka: wasi-libc has no fortified functions")
    else()
        unset(NAHODNE_POLE_FORTIFY_DANO CACHE)
        set(CMAKE_REQUIRED_FLAGS -O2)
        set(CMAKE_REQUIRED_QUIET ON)
        check_cxx_source_compiles([[
#if !defined(_FORTIFY_SOURCE) || _FORTIFY_SOURCE < 2
#error
#endif
int main() {}
]] NAHODNE_POLE_FORTIFY_DANO)
        unset(CMAKE_REQUIRED_FLAGS)
        unset(CMAKE_REQUIRED_QUIET)
        if(NAHODNE_POLE_FORTIFY_DANO)
            set(NAHODNE_POLE_FORTIFY dano)
        else()
            set(NAHODNE_POLE_FORTIFY pridano)
            target_compile_options(nahodne_pole_zpevneni INTERFACE
                $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
        endif()
    endif()
endif()
