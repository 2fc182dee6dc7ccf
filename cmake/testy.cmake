# What every folder's tests share.

# A test that only says why it cannot run here, and counts as skipped; its name carries the reason
# into ctest's summary.
function(vynechany_test nazev duvod)
    add_test(NAME "${nazev}: ${duvod}" COMMAND ${CMAKE_COMMAND} -E echo "skipped: ${duvod}")
    set_tests_properties("${nazev}: ${duvod}" PROPERTIES
        SKIP_REGULAR_EXPRESSION "^skipped: " TIMEOUT 10)
endfunction()
