# Components and resource types register themselves from static initialisers, so our
# static libraries are linked whole: the linker would drop those object files. Libraries only
# compile against the ones they depend on; whatever links an executable names the libraries it
# uses, and brim_link adds each of them and what they depend on, whole and exactly once.
function(brim_closure out)
  set(closure)
  foreach(lib ${ARGN})
    get_property(deps GLOBAL PROPERTY BRIM_CLOSURE_${lib})
    list(APPEND closure ${deps})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

function(brim_link target scope)
  brim_closure(closure ${ARGN})
  foreach(lib ${closure})
    target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()

# Tests and benchmarks also get the shared test helpers (testing/) of what they link.
function(brim_link_with_testing target)
  brim_link(${target} PRIVATE ${ARGN})
  brim_closure(closure ${ARGN})
  if(store IN_LIST closure)
    set_property(GLOBAL APPEND PROPERTY BRIM_SCENE_TESTS ${target})
    set_property(GLOBAL PROPERTY BRIM_TEST_CLOSURE_${target} ${closure})
  endif()
  foreach(lib ${closure})
    if(TARGET ${lib}_testing)
      target_link_libraries(${target} PRIVATE ${lib}_testing)
    endif()
  endforeach()
endfunction()

# Whatever links the store can load the shipped scenes, which hold components of the libraries
# above it too (the scene loader): once every library is known, it links the ones it lacks.
function(brim_link_scene_libraries)
  get_property(targets GLOBAL PROPERTY BRIM_SCENE_TESTS)
  get_property(libraries GLOBAL PROPERTY BRIM_SCENE_LIBRARIES)
  foreach(target ${targets})
    get_property(closure GLOBAL PROPERTY BRIM_TEST_CLOSURE_${target})
    foreach(lib ${libraries})
      if(NOT lib IN_LIST closure)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
      endif()
    endforeach()
  endforeach()
endfunction()
cmake_language(DEFER CALL brim_link_scene_libraries)

# brim_library(NAME [DEPENDS our-libs...] [EXTERNAL system-targets...])
# One static library per top-level folder: every .cpp below it, except tests (*_test.cpp),
# tests that need a display (*_xtest.cpp), fuzz targets (*_fuzz.cpp) and shared test helpers
# (testing/). Tests become one GoogleTest binary per library; display tests another one,
# run under a virtual X server; testing/ becomes NAME_testing.
function(brim_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXTERNAL" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(sources ${all_sources})
  list(FILTER sources EXCLUDE REGEX "(_test|_xtest|_fuzz)\\.cpp$")
  list(FILTER sources EXCLUDE REGEX "/testing/")
  set(tests ${all_sources})
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
  set(testing ${all_sources})
  list(FILTER testing INCLUDE REGEX "/testing/")
  list(FILTER testing EXCLUDE REGEX "_test\\.cpp$")
  set(xtests ${all_sources})
  list(FILTER xtests INCLUDE REGEX "_xtest\\.cpp$")
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_EXTERNAL})
  set(closure ${name})
  foreach(dep ${ARG_DEPENDS})
    if(NOT TARGET ${dep})
      continue()
    endif()
    get_property(deps GLOBAL PROPERTY BRIM_CLOSURE_${dep})
    list(APPEND closure ${deps})
    target_include_directories(${name} PUBLIC $<TARGET_PROPERTY:${dep},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} PUBLIC $<TARGET_PROPERTY:${dep},COMPILE_DEFINITIONS>)
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY BRIM_CLOSURE_${name} ${closure})
  if(store IN_LIST closure)
    set_property(GLOBAL APPEND PROPERTY BRIM_SCENE_LIBRARIES ${name})
  endif()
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
    brim_link_with_testing(${name}_tests ${name})
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
      PROPERTIES ENVIRONMENT "BRIM_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endif()
  if(xtests)
    brim_display_tests(${name}_xtests ${xtests})
    brim_link_with_testing(${name}_xtests ${name})
  endif()
endfunction()

# One CTest entry for the whole binary: a single virtual X server per run, and only one such
# run at a time, since xvfb-run -a can pick the same display number twice when started together.
function(brim_display_tests target)
  find_program(BRIM_XVFB_RUN xvfb-run REQUIRED)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE GTest::gtest_main)
  add_test(NAME ${target}
    COMMAND ${BRIM_XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:${target}>
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  # The virtual display has no sound card: SDL's silent driver stands in for one.
  set(environment "SDL_AUDIODRIVER=dummy")
  if(BRIM_SANITIZE)
    # LeakSanitizer reports blocks that D-Bus (through SDL) and Mesa's driver keep until exit;
    # the driver is unloaded by then, so no suppression can name it. Memory errors still count.
    list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
  endif()
  set_tests_properties(${target} PROPERTIES RESOURCE_LOCK xvfb ENVIRONMENT "${environment}")
endfunction()
