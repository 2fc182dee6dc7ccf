# Renders the manual page as man(1) would, and fails on any warning groff gives.
execute_process(COMMAND ${GROFF} -man -ww -z -t ${STRANKA}
    RESULT_VARIABLE stav ERROR_VARIABLE varovani)
if(NOT stav EQUAL 0 OR NOT varovani STREQUAL "")
    message(FATAL_ERROR "groff on ${STRANKA}: status ${stav}\n${varovani}")
endif()
