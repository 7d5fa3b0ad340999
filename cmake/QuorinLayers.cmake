# The app's layers: core at the bottom, then the subsystems, each folder one library. A layer
# links core and only the layers whose screens it opens; it may include only what it links.
#
#   quorin_layer(<folder> [DEPENDS <layer>...])   builds <folder>/**/*.cpp as library <folder>
#   quorin_check_includes(<target> FOLDERS <dir>... [LAYERS <layer>...])
#       checks the includes of every file under the folders: through the source root they may
#       reach only the named layers and those below them (no layer: no folder at all)
#
# A layer can depend only on layers declared before it, so the graph has no cycle. Every
# library and test program checks its own #include lines before it builds: an include that
# reaches through the source root into any top-level folder other than its own layer and those
# below it (a layer above, a sibling, app/, gateway/, tests/, bench/, platform/...) fails the
# build with the file and the include. A screen of a layer above is opened by name
# (ui::ControllerRegistry).

set(QUORIN_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)
set_property(GLOBAL PROPERTY QUORIN_LAYER_LISTS "")

# The layers `layer` may include: itself and everything below it.
function(quorin_layer_reach out)
  set(reach "")
  foreach(layer ${ARGN})
    get_property(below GLOBAL PROPERTY QUORIN_LAYER_REACH_${layer})
    list(APPEND reach ${below})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

function(quorin_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "DEPENDS")
  foreach(dependency ${LAYER_DEPENDS})
    get_property(declared GLOBAL PROPERTY QUORIN_LAYER_REACH_${dependency} SET)
    if(NOT declared)
      message(FATAL_ERROR "layer ${name} depends on ${dependency}, which is not declared before "
        "it: a layer links only layers below it, so that the graph has no cycle")
    endif()
  endforeach()
  quorin_layer_reach(reach ${LAYER_DEPENDS})
  set_property(GLOBAL PROPERTY QUORIN_LAYER_REACH_${name} ${name} ${reach})

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
  quorin_check_includes(${name} FOLDERS ${CMAKE_CURRENT_SOURCE_DIR} LAYERS ${name})
endfunction()

function(quorin_check_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "FOLDERS;LAYERS")
  quorin_layer_reach(allowed ${CHECK_LAYERS})
  set(files "")
  foreach(folder ${CHECK_FOLDERS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(list_file ${CMAKE_BINARY_DIR}/layers/${target}.cmake)
  file(CONFIGURE OUTPUT ${list_file} CONTENT [[
set(LAYER_TARGET "@target@")
set(LAYER_ALLOWED "@allowed@")
set(LAYER_SOURCE_DIR "@CMAKE_SOURCE_DIR@")
set(LAYER_FILES "@files@")
]] @ONLY)
  set_property(GLOBAL APPEND PROPERTY QUORIN_LAYER_LISTS ${list_file})

  set(stamp ${CMAKE_BINARY_DIR}/layers/${target}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER_LISTS=${list_file} -DSTAMP=${stamp}
      -P ${QUORIN_LAYER_CHECK_SCRIPT}
    DEPENDS ${files} ${list_file} ${QUORIN_LAYER_CHECK_SCRIPT}
    COMMENT "Checking the includes of ${target} against its layers"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  # A folder of several programs (bench/) names no target of its own: its programs depend on
  # ${target}_includes themselves.
  if(TARGET ${target})
    add_dependencies(${target} ${target}_includes)
  endif()
endfunction()
