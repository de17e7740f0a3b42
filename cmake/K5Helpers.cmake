# Automoc does not notice a header that a re-glob adds to an existing build
# tree; a file listing the sources, rewritten only when that list changes,
# makes it run again.
function(k5_autogen_follows_sources target)
    string(JOIN "\n" listing ${ARGN})
    set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${listing}\n")
    set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${list_file})
endfunction()

# k5_add_library(<target> <dir> LIBS <libs...>)
# One static library from every .cpp/.h directly inside <dir>; the include root is src/.
function(k5_add_library target dir)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    add_library(${target} STATIC ${sources})
    k5_autogen_follows_sources(${target} ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
endfunction()

# k5_add_program(<target> <sources...>)
# A program the user runs: built into the program folder, beside the data it
# reads there, and installed into K5_INSTALL_PROGRAM_DIR (its data into
# K5_INSTALL_DATA_DIR).
function(k5_add_program target)
    add_executable(${target} ${ARGN})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${K5_PROGRAM_DIR})
    set_property(GLOBAL APPEND PROPERTY K5_PROGRAMS ${target})
endfunction()

# k5_register_suites(<target>)
# One CTest test per suite of a GoogleTest program, or per run of cases of a
# long suite, listed when CTest starts (cmake/K5TestSuites.cmake).
function(k5_register_suites target)
    set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
    file(GENERATE OUTPUT ${include_file} CONTENT
"set(k5_exe [==[$<TARGET_FILE:${target}>]==])
set(k5_program ${target})
set(k5_list_file [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.txt]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/K5TestSuites.cmake]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# k5_add_test(<target> <dir> LIBS <libs...> [WIDGETS])
# One GoogleTest program from every .cpp directly inside <dir>, with the shared
# test main. A suite whose name ends in "Alone" runs each case in a process of
# its own (cases that need a fresh application).
function(k5_add_test target dir)
    cmake_parse_arguments(ARG "WIDGETS" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    k5_autogen_follows_sources(${target} ${sources})
    if(ARG_WIDGETS)
        target_link_libraries(${target} PRIVATE k5_test_main_widgets)
    else()
        target_link_libraries(${target} PRIVATE k5_test_main_gui)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    k5_register_suites(${target})
endfunction()
