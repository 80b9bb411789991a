# cmake -DWORK_DIR=<scratch folder> -P CheckLayerOrderTest.cmake
# Runs the layer-order check over small made-up engine trees: one that keeps the order, and one
# with a render file including ui, a core file including the test helpers and an unknown folder.
set(check "${CMAKE_CURRENT_LIST_DIR}/CheckLayerOrder.cmake")
file(REMOVE_RECURSE "${WORK_DIR}")

function(write_tree root)
  file(WRITE "${root}/ui/button.h" "#include \"platform/render/sprite.h\"\n#include \"platform/ui/rect.h\"\n")
  file(WRITE "${root}/ui/button_test.cpp" "#include \"platform/testing/headless_world.h\"\n")
  file(WRITE "${root}/render/sprite.h" "#include \"platform/math/color.h\"\n")
endfunction()

function(run_check root out_result out_output)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DPLATFORM_DIR=${root} -P "${check}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

write_tree("${WORK_DIR}/good")
run_check("${WORK_DIR}/good" result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "A tree in order was refused:\n${output}")
endif()

write_tree("${WORK_DIR}/bad")
file(WRITE "${WORK_DIR}/bad/render/sprite_renderer.cpp" "#include <vector>\n  #include \"platform/ui/sprite.h\"\n")
file(WRITE "${WORK_DIR}/bad/core/world.cpp" "#include \"platform/testing/headless_world.h\"\n")
file(WRITE "${WORK_DIR}/bad/gizmos/gizmo.h" "#include \"platform/core/world.h\"\n")
run_check("${WORK_DIR}/bad" result output)
if(result EQUAL 0)
  message(FATAL_ERROR "A tree out of order passed:\n${output}")
endif()
foreach(expected
    "render/sprite_renderer.cpp includes \"platform/ui/sprite.h\": ui is above render"
    "core/world.cpp includes \"platform/testing/headless_world.h\": testing is above core"
    "gizmos/gizmo.h: folder 'gizmos' has no place in the layer order")
  string(FIND "${output}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Missing from the report: ${expected}\n${output}")
  endif()
endforeach()
foreach(allowed "ui/button" "render/sprite.h")
  string(FIND "${output}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "Reported although in order: ${allowed}\n${output}")
  endif()
endforeach()
