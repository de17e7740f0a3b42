# Run by CTest when it reads the test list (not at build time): registers one
# CTest test per GoogleTest suite of a test program (<program>.<suite>, or
# <program>.<suite>.<n> for each run of 8 cases of a longer suite), so that
# one process runs many cases. Expects k5_exe, k5_program and k5_list_file, set by
# the include file that k5_register_suites writes.
#
# The list of cases is read from the program only when the program is newer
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
    set(cases "")
    set(suite "")
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " *#.*$" "" line "${line}")
        if(line MATCHES "^([^ ]+)\\.$")
            set(suite "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^  ([^ ]+)$" AND suite)
            list(APPEND cases "${suite}.${CMAKE_MATCH_1}")
        endif()
    endforeach()
    string(JOIN "\n" case_lines ${cases})
    file(WRITE "${k5_list_file}" "${case_lines}\n")
endif()

# A suite of many cases is cut into runs of at most this many cases, so that
# a long suite does not hold up the end of the whole run alone.
set(k5_chunk 8)

function(k5_register name filter)
    add_test("${name}" "${k5_exe}" "--gtest_filter=${filter}")
    # The watchdog of the test main names a case that hangs well before this
    # limit; it stops a process that hangs outside any case.
    set_tests_properties("${name}" PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        TIMEOUT 1500
        LABELS "${k5_program}")
endfunction()

function(k5_register_suite suite)
    list(LENGTH ARGN count)
    if(suite MATCHES "Alone$")
        # Cases that need a fresh application: one process each.
        foreach(c IN LISTS ARGN)
            k5_register("${k5_program}.${c}" "${c}")
        endforeach()
    elseif(count LESS_EQUAL k5_chunk)
        k5_register("${k5_program}.${suite}" "${suite}.*")
    else()
        set(part 1)
        set(rest ${ARGN})
        while(rest)
            list(SUBLIST rest 0 ${k5_chunk} run)
            list(LENGTH run taken)
            list(LENGTH rest left)
            if(taken LESS left)
                list(SUBLIST rest ${taken} -1 rest)
            else()
                set(rest "")
            endif()
            string(JOIN ":" filter ${run})
            k5_register("${k5_program}.${suite}.${part}" "${filter}")
            math(EXPR part "${part} + 1")
        endwhile()
    endif()
endfunction()

file(STRINGS "${k5_list_file}" cases)
set(suite "")
set(suite_cases "")
foreach(c IN LISTS cases)
    string(REGEX REPLACE "\\.[^.]*$" "" case_suite "${c}")
    if(NOT case_suite STREQUAL suite)
        if(suite_cases)
            k5_register_suite("${suite}" ${suite_cases})
        endif()
        set(suite "${case_suite}")
        set(suite_cases "")
    endif()
    list(APPEND suite_cases "${c}")
endforeach()
if(suite_cases)
    k5_register_suite("${suite}" ${suite_cases})
endif()
