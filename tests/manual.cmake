# Renders the manual page as man(1) would: no warning from groff, and the row format stays one
# unbroken string with its single spaces at a narrow and at a common terminal width.
execute_process(COMMAND ${GROFF} -man -ww -z -t ${STRANKA}
    RESULT_VARIABLE stav ERROR_VARIABLE varovani)
if(NOT stav EQUAL 0 OR NOT varovani STREQUAL "")
    message(FATAL_ERROR "groff on ${STRANKA}: status ${stav}\n${varovani}")
endif()
foreach(sirka 40 80)
    execute_process(COMMAND ${GROFF} -man -Tutf8 -rLL=${sirka}n -P-cbou ${STRANKA}
        OUTPUT_VARIABLE text RESULT_VARIABLE stav)
    string(FIND "${text}" [["%3d \t %3d\n"]] kde)
    if(NOT stav EQUAL 0 OR kde EQUAL -1)
        message(FATAL_ERROR "at ${sirka} columns the row format is broken or stretched")
    endif()
endforeach()
