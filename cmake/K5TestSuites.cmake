# Run by CTest when it reads the test list (not at build time): registers one
# CTest test per GoogleTest suite of a test program, so that one process runs
# all the cases of a suite. Expects k5_exe, k5_program and k5_list_file, set by
# the include file that k5_add_test writes.
#
# The list of suites is read from the program only when the program is newer
# than the list kept beside it.

if(NOT EXISTS "${k5_exe}")
    # Not built yet: one test that says so instead of an empty list.
    add_test("${k5_program}_NOT_BUILT" "${k5_program}_NOT_BUILT")
    return()
endif()

if(NOT EXISTS "${k5_list_file}" OR "${k5_exe}" IS_NEWER_THAN "${k5_list_file}")
    set(ENV{QT_QPA_PLATFORM} offscreen)
    execute_process(
        COMMAND "${k5_exe}" --gtest_list_tests
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE listing_errors
        RESULT_VARIABLE listing_result
        TIMEOUT 120)
    if(NOT listing_result EQUAL 0)
        message(WARNING "${k5_program} --gtest_list_tests failed (${listing_result}): ${listing_errors}")
        add_test("${k5_program}_LISTING_FAILED" "${k5_program}_LISTING_FAILED")
        return()
    endif()
    # Suite lines start in the first column and end with "."; case lines are
    # indented. Both may carry a "# TypeParam/GetParam" comment.
    set(suites "")
    set(cases "")
    set(suite "")
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " *#.*$" "" line "${line}")
        if(line MATCHES "^([^ ]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
            list(APPEND suites "${suite}")
        elseif(line MATCHES "^  ([^ ]+)$" AND suite)
            list(APPEND cases "${suite}.${CMAKE_MATCH_1}")
        endif()
    endforeach()
    string(JOIN "\n" suite_lines ${suites})
    string(JOIN "\n" case_lines ${cases})
    file(WRITE "${k5_list_file}" "${suite_lines}\n--\n${case_lines}\n")
endif()

file(STRINGS "${k5_list_file}" entries)
set(in_cases FALSE)
foreach(entry IN LISTS entries)
    if(entry STREQUAL "--")
        set(in_cases TRUE)
        continue()
    endif()
    if(NOT in_cases)
        # A suite named "...Alone" needs a fresh application for each case:
        # its cases are registered one by one below.
        if(entry MATCHES "Alone$")
            continue()
        endif()
        set(name "${k5_program}.${entry}")
        add_test("${name}" "${k5_exe}" "--gtest_filter=${entry}.*")
    else()
        string(REGEX REPLACE "\\.[^.]*$" "" case_suite "${entry}")
        if(NOT case_suite MATCHES "Alone$")
            continue()
        endif()
        set(name "${k5_program}.${entry}")
        add_test("${name}" "${k5_exe}" "--gtest_filter=${entry}")
    endif()
    # The watchdog of the test main names a case that hangs well before this
    # limit; it stops a process that hangs outside any case.
    set_tests_properties("${name}" PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 1500
        LABELS "${k5_program}")
endforeach()
