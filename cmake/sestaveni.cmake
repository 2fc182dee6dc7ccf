# How the program is linked and hardened on each platform.

# Debian's default hardening, as dpkg-buildflags gives it, for the program and for anything measured
# beside it; on Windows the stack protector. The sanitizers bring checks of their own.
add_library(nahodne_pole_zpevneni INTERFACE)
if(WIN32 AND NOT MSVC AND NOT NAHODNE_POLE_SANITIZE)
    # MinGW's libssp links in statically, as every executable here is linked -static; for the
    # guard's random value it imports ADVAPI32.dll, which is part of Windows.
    target_compile_options(nahodne_pole_zpevneni INTERFACE -fstack-protector-strong)
    target_link_options(nahodne_pole_zpevneni INTERFACE -fstack-protector-strong)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT NAHODNE_POLE_SANITIZE AND NOT MSVC)
    include(CheckCXXCompilerFlag)
    set(zpevneni -fstack-protector-strong)
    foreach(volba -fstack-clash-protection -fcf-protection)
        string(MAKE_C_IDENTIFIER "NAHODNE_POLE_MA${volba}" promenna)
        check_cxx_compiler_flag(${volba} ${promenna})
        if(${promenna})
            list(APPEND zpevneni ${volba})
        endif()
    endforeach()
    # Fortification needs the optimiser; a compiler that sets it already is overridden.
    target_compile_options(nahodne_pole_zpevneni INTERFACE ${zpevneni}
        $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
    target_link_options(nahodne_pole_zpevneni INTERFACE LINKER:-z,relro,-z,now)
endif()
target_link_libraries(nahodne_pole_jadro PUBLIC nahodne_pole_zpevneni)

if(WIN32)
    # Explorer's Properties, Details: the program's name, version and copyright.
    enable_language(RC)
    configure_file(packaging/verze.rc.in verze.rc @ONLY)
    target_sources(nahodne_pole PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/verze.rc)
endif()

if(WIN32 AND NOT MSVC)
    # The program uses nothing of libstdc++, but a stray use must not bring in DLLs that a copied
    # .exe would not find.
    target_link_options(nahodne_pole PRIVATE -static)
elseif(NOT WIN32)
    # The program uses nothing of libstdc++ or libm; without this clang++ still links them, and
    # loading libstdc++ alone costs a run many times the instructions of the rest.
    include(CheckLinkerFlag)
    check_linker_flag(CXX "LINKER:--as-needed" NAHODNE_POLE_MA_AS_NEEDED)
    if(NAHODNE_POLE_MA_AS_NEEDED)
        target_link_options(nahodne_pole PRIVATE LINKER:--as-needed)
    endif()
endif()

# The compiler's name and version in .comment say nothing a user needs, and lintian asks for them
# to go.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_OBJCOPY)
    add_custom_command(TARGET nahodne_pole POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment $<TARGET_FILE:nahodne_pole>
        VERBATIM)
endif()
