# brim_fuzz_targets(LIBRARY): every *_fuzz.cpp below the current folder becomes a libFuzzer
# binary and a CTest test that fuzzes for 30 seconds and fails on a crash. A target is built from
# its own file plus the other sources of its folder, compiled with coverage; what they use of the
# lower layers comes from LIBRARY. The test hands the target its corpus folder in
# BRIM_FUZZ_SEED_DIR; the target writes its seeds there from LLVMFuzzerInitialize. Needs
# BRIM_FUZZ and clang.
function(brim_fuzz_targets)
  if(NOT BRIM_FUZZ)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(WARNING "BRIM_FUZZ needs clang: the fuzz targets are not built")
    return()
  endif()
  file(GLOB_RECURSE fuzz_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_fuzz.cpp)
  foreach(fuzz_source ${fuzz_sources})
    get_filename_component(name ${fuzz_source} NAME_WE)
    get_filename_component(folder ${fuzz_source} DIRECTORY)
    file(GLOB folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    list(FILTER folder_sources EXCLUDE REGEX "(_test|_fuzz)\\.cpp$")
    add_executable(${name} ${fuzz_source} ${folder_sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
    # What the folder uses of the layers below it comes from the library, uninstrumented.
    target_link_libraries(${name} PRIVATE ${ARGV0})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    brim_fuzz_test(${name} -max_total_time=30 -max_len=8192 -timeout=10 -rss_limit_mb=2048)
  endforeach()
endfunction()

# brim_linked_fuzz_target(NAME SOURCE LIBS...): a fuzz target over whole libraries, linked as their
# tests link them and not compiled with coverage (that would slow every test of the build); its
# mutator knows the input's structure instead. Its test fuzzes for 60 seconds.
function(brim_linked_fuzz_target name source)
  if(NOT BRIM_FUZZ OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  brim_link_with_testing(${name} ${ARGN})
  brim_fuzz_test(${name} -max_total_time=60 -max_len=65536 -timeout=60 -rss_limit_mb=4096)
endfunction()

# The CTest of a fuzz target: its corpus folder, seeded by the target, and a crash as a failure.
function(brim_fuzz_test name)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${corpus})
  add_test(NAME ${name}
    COMMAND ${name} ${ARGN} -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${corpus}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "BRIM_FUZZ_SEED_DIR=${corpus}" TIMEOUT 240)
endfunction()
