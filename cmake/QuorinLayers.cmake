# The app's layers: core at the bottom, then the subsystems, each folder one library. A layer
# links core and only the layers whose screens it opens; it may include only what it links.
#
#   quorin_layer(<folder> [DEPENDS <layer>...])   builds <folder>/**/*.cpp as library <folder>
#   quorin_check_includes(<target> FOLDERS <dir>... [LAYERS <layer>...])
#       checks the includes of every file under the folders: through the source root they may
#       reach only the named layers and those below them (no layer: no folder at all)
#   quorin_link_kind(<target> <kind>)
#       checks what <target> links against the row of <kind> in QUORIN_LINK_TABLE (below)
#
# A layer can depend only on layers declared before it, so the graph has no cycle. Every
# library and test program checks its own #include lines before it builds: an include that
# reaches through the source root into any top-level folder other than its own layer and those
# below it (a layer above, a sibling, app/, gateway/, tests/, bench/, platform/...), however it
# is spelt, fails the build with the file and the include. A screen of a layer above is opened
# by name (ui::ControllerRegistry). What each library and test program links is checked once
# every target is declared, against one table: an edge the table does not allow fails the
# configuration, naming the target and the edge.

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
  quorin_link_kind(${name} LAYER)
endfunction()

function(quorin_check_includes target)
  cmake_parse_arguments(PARSE_ARGV 1 CHECK "" "" "FOLDERS;LAYERS")
  quorin_layer_reach(allowed ${CHECK_LAYERS})
  set_property(GLOBAL PROPERTY QUORIN_LINK_REACH_${target} ${allowed})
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

# What each target may link of the project's own libraries, in one table. A row names a target
# or a kind (LAYER: each quorin_layer; TEST: each test program), then what it may link: targets
# by name, REACH for the layers its includes may reach (a layer: itself and those below it), and
# PLATFORM for every library of the platform. A platform library's row names those it stands on
# (docs/architecture.md, Layers): it may link them and what lies below them, nothing else.
# Libraries from elsewhere (PkgConfig::CAIRO, OpenSSL::Crypto, GTest::gtest) are not the table's
# business; the program, the benchmarks and the fuzz targets stand on top and link what they
# need. A target's own row comes before its kind's.
set(QUORIN_LINK_TABLE
  "platform_foundation:"
  "platform_text:"
  "platform_net: platform_foundation"
  "platform_ui: platform_foundation platform_text"
  "platform_render: platform_ui"
  "platform_driver: platform_ui"
  "platform_web: platform_ui platform_net"
  "platform_media: platform_ui platform_web"
  "platform_camera: platform_ui platform_web"
  "LAYER: REACH PLATFORM"
  "test_support: REACH PLATFORM"
  "gateway_server:"
  "gateway_tests: gateway_server"
  "app_tests: REACH PLATFORM test_support quorin_program gateway_server"
  "TEST: REACH PLATFORM test_support")

function(quorin_link_kind target kind)
  set_property(GLOBAL APPEND PROPERTY QUORIN_LINK_KINDED ${target})
  set_property(GLOBAL PROPERTY QUORIN_LINK_KIND_${target} ${kind})
endfunction()

# The row of `key` in the table, as a list; `found` says whether there is one.
function(quorin_link_row key out found)
  foreach(row IN LISTS QUORIN_LINK_TABLE)
    string(REGEX MATCH "^([^:]+):(.*)$" row "${row}")
    if(CMAKE_MATCH_1 STREQUAL key)
      separate_arguments(allowed UNIX_COMMAND "${CMAKE_MATCH_2}")
      set(${out} "${allowed}" PARENT_SCOPE)
      set(${found} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${found} FALSE PARENT_SCOPE)
endfunction()

# The platform's libraries below `library`: those its row names and, in turn, theirs.
function(quorin_platform_below library out)
  quorin_link_row(${library} direct found)
  set(below "")
  foreach(lower IN LISTS direct)
    quorin_platform_below(${lower} theirs)
    list(APPEND below ${lower} ${theirs})
  endforeach()
  list(REMOVE_DUPLICATES below)
  set(${out} "${below}" PARENT_SCOPE)
endfunction()

# What `target` may link (the project's targets), and the same in words for a fault.
function(quorin_link_allowed target out words)
  quorin_link_row(${target} row found)
  if(NOT found)
    get_property(kind GLOBAL PROPERTY QUORIN_LINK_KIND_${target})
    quorin_link_row("${kind}" row found)
  endif()
  if(target MATCHES "^platform_")
    quorin_platform_below(${target} allowed)
    set(said "${allowed}")
  else()
    set(allowed "")
    set(said "")
    foreach(entry IN LISTS row)
      if(entry STREQUAL "REACH")
        get_property(reach GLOBAL PROPERTY QUORIN_LINK_REACH_${target})
        list(APPEND allowed ${reach})
        list(APPEND said ${reach})
      elseif(entry STREQUAL "PLATFORM")
        foreach(other IN LISTS QUORIN_LINK_TABLE)
          if(other MATCHES "^(platform_[^:]+):")
            list(APPEND allowed ${CMAKE_MATCH_1})
          endif()
        endforeach()
        list(APPEND said "the platform's libraries")
      else()
        list(APPEND allowed ${entry})
        list(APPEND said ${entry})
      endif()
    endforeach()
  endif()
  list(REMOVE_ITEM allowed ${target})
  list(REMOVE_ITEM said ${target})
  if(said)
    string(REPLACE ";" ", " said "${said}")
  else()
    set(said "nothing of the project")
  endif()
  set(${out} "${allowed}" PARENT_SCOPE)
  set(${words} "${said}" PARENT_SCOPE)
endfunction()

# Every edge of every target the table names, checked once the top folder is done, so that the
# edges added after a target was declared count as much as those quorin_layer adds.
function(quorin_check_links)
  set(targets "")
  foreach(row IN LISTS QUORIN_LINK_TABLE)
    string(REGEX MATCH "^[^:]+" named "${row}")
    if(TARGET ${named})
      list(APPEND targets ${named})
    endif()
  endforeach()
  get_property(kinded GLOBAL PROPERTY QUORIN_LINK_KINDED)
  list(APPEND targets ${kinded})
  list(REMOVE_DUPLICATES targets)

  set(faults "")
  foreach(target IN LISTS targets)
    quorin_link_allowed(${target} allowed said)
    get_target_property(type ${target} TYPE)
    set(edges "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(linked ${target} LINK_LIBRARIES)
      if(linked)
        list(APPEND edges ${linked})
      endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND edges ${interface})
    endif()
    # A private edge of a static library shows in its interface as $<LINK_ONLY:...>; an edge
    # added from another folder is fenced by ::@ markers.
    list(TRANSFORM edges REPLACE "^\\$<LINK_ONLY:([^<>]*)>$" "\\1")
    list(FILTER edges EXCLUDE REGEX "^::@")
    list(REMOVE_DUPLICATES edges)
    foreach(edge IN LISTS edges)
      if(edge MATCHES "\\$<")
        string(APPEND faults "  ${target} links ${edge}, an expression the check cannot read: "
          "name the library\n")
        continue()
      endif()
      if(NOT TARGET ${edge})
        continue()
      endif()
      get_target_property(aliased ${edge} ALIASED_TARGET)
      if(aliased)
        set(edge ${aliased})
      endif()
      get_target_property(imported ${edge} IMPORTED)
      if(imported OR edge STREQUAL target OR edge IN_LIST allowed)
        continue()
      endif()
      string(APPEND faults "  ${target} links ${edge}, but it may link only ${said}\n")
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "A link climbs the layers:\n${faults}"
      "What may link what is QUORIN_LINK_TABLE in cmake/QuorinLayers.cmake; a layer names the "
      "layers it links in quorin_layer(<folder> DEPENDS ...), and a screen of a layer above is "
      "opened by class name (docs/architecture.md).")
  endif()
endfunction()

cmake_language(DEFER CALL quorin_check_links)
