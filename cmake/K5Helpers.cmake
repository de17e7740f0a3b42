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

# k5_add_test(<target> <dir> LIBS <libs...> [WIDGETS])
# One GoogleTest program from every .cpp directly inside <dir>, with the shared test main.
function(k5_add_test target dir)
    cmake_parse_arguments(ARG "WIDGETS" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    k5_autogen_follows_sources(${target} ${sources})
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    if(ARG_WIDGETS)
        target_link_libraries(${target} PRIVATE k5_test_main_widgets)
    else()
        target_link_libraries(${target} PRIVATE k5_test_main_gui)
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
