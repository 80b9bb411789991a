# Components and resource types register themselves from static initialisers, so our
# static libraries are always linked whole: the linker would drop those object files.
function(brim_link target scope)
  foreach(lib ${ARGN})
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# brim_library(NAME [DEPENDS our-libs...] [EXTERNAL system-targets...])
# One static library per top-level folder: every .cpp below it, except tests (*_test.cpp),
# fuzz targets (*_fuzz.cpp) and shared test helpers (testing/). Tests become one
# GoogleTest binary per library; testing/ becomes NAME_testing.
function(brim_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXTERNAL" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(sources ${all_sources})
  list(FILTER sources EXCLUDE REGEX "(_test|_fuzz)\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/testing/")
  set(tests ${all_sources})
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
  set(testing ${all_sources})
  list(FILTER testing INCLUDE REGEX "/testing/")
  list(FILTER testing EXCLUDE REGEX "_test\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_EXTERNAL})
  brim_link(${name} PUBLIC ${ARG_DEPENDS})
  if(testing)
    # Test helpers see the library's headers but do not link it themselves: the library is
    # linked whole exactly once, by whoever links the helpers.
    add_library(${name}_testing STATIC ${testing})
    target_link_libraries(${name}_testing PUBLIC GTest::gtest)
    target_include_directories(${name}_testing PUBLIC $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name}_testing PUBLIC $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  endif()
  if(tests)
    add_executable(${name}_tests ${tests})
    target_link_libraries(${name}_tests PRIVATE GTest::gtest_main)
    brim_link(${name}_tests PRIVATE ${name})
    foreach(lib ${name} ${ARG_DEPENDS})
      if(TARGET ${lib}_testing)
        target_link_libraries(${name}_tests PRIVATE ${lib}_testing)
      endif()
    endforeach()
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "BRIM_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endif()
endfunction()
