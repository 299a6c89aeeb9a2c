include(GoogleTest)

# One GoogleTest executable per test source file, so that one broken family
# does not hide the others, each discovered by CTest. Every test runs on Qt's
# offscreen platform and finds the plugin folder and bitmaps of this build.
# DEPENDS names plugin modules the tests load at run time.
function(mrv_add_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS;DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WE)
    get_filename_component(folder ${dir} NAME)
    set(target ${folder}_${name})
    add_executable(${target} ${source})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
    # The fixtures several folders share live in tests/support.
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      MORVANE_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      MORVANE_TEST_PLUGIN_DIR="${MORVANE_PLUGIN_DIR}")
    mrv_warnings(${target})
    foreach(dependency ${ARG_DEPENDS})
      if(TARGET ${dependency})
        add_dependencies(${target} ${dependency})
      endif()
    endforeach()
    gtest_discover_tests(${target}
      TEST_PREFIX "${target}."
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MORVANE_PLUGIN_DIR=${MORVANE_PLUGIN_DIR}")
  endforeach()
endfunction()
