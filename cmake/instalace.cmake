# What an install holds: the program, and on Linux its manual page. The packages made of it are in
# packaging/.
include(GNUInstallDirs)

if(WIN32)
    # A folder to unpack anywhere.
    install(TARGETS nahodne_pole RUNTIME DESTINATION . COMPONENT program)
else()
    install(TARGETS nahodne_pole RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
    install(FILES man/nahodne_pole.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT manual)
endif()
