# The app's layers: core at the bottom, then the subsystems, each folder one library. A layer
# links core and only the layers whose screens it opens, and reads only what it may link.
#
#   quorin_layer(<folder> [DEPENDS <layer>...])   builds <folder>/**/*.cpp as library <folder>
#   quorin_check_layers(<target>... FOLDER <dir> [KIND <kind>] [LAYERS <layer>...])
#       in the CMakeLists.txt that makes the targets: <dir> holds their own files; what else
#       they may read and link is the row of their name in QUORIN_LINK_TABLE (below), or else
#       of <kind>, REACH in the row standing for the named layers and those below them
#
# A layer can depend only on layers declared before it, so the graph has no cycle. Every target
# that compiles code must be declared with quorin_check_layers (quorin_layer declares its
# layer), or the configuration fails naming it. Before each links or archives (PRE_LINK, so a
# refusal leaves no library or program, and the next build fails again), cmake/check_layers.py
# checks that:
#   - every file the compiler read for its objects, as their dependency files (-MD) list it,
#     whatever the file is called and however the directive naming it is spelt, lies at its
#     real path (symlinks and ".." resolved) in the target's own folder, in the folder of a
#     target its row lets it link, or outside both the source and the build tree. A refusal
#     names the file that included it (the compiler is asked again, -H) and the file read; an
#     object without its dependency file fails the check.
#   - every word of its link or archive command (link.txt, with the words inside -Wl, after
#     -Xlinker and in response files) that names a file of either tree (a library, another
#     target's object, a library -l finds in a -L folder) or is -l with a project library's
#     name stands for the target itself or for one its row lets it link; a file of the trees
#     that is no target's is refused. A static library's own edges show in the programs that
#     link it (each layer's test program links it alone).
# Only the Makefile generators keep the dependency files: any other fails the configuration.
# The edges the targets declare are checked against the table too, once every target is
# declared, so that the configuration fails naming the target that declares a refused one. A
# screen of a layer above is opened by name (ui::ControllerRegistry).

if(NOT CMAKE_GENERATOR MATCHES "Makefiles")
  message(FATAL_ERROR "The layers are checked from the compiler's dependency files, which only "
    "the Makefile generators keep (${CMAKE_GENERATOR} reads and deletes them): configure with "
    "-G \"Unix Makefiles\"")
endif()
# The check runs before every link: the interpreter itself, not a version manager's shim, which
# can take seconds to start it.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
if(NOT QUORIN_LAYER_PYTHON_OF STREQUAL Python3_EXECUTABLE)
  execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
    OUTPUT_VARIABLE python OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(QUORIN_LAYER_PYTHON ${python} CACHE INTERNAL "The interpreter of the layer check")
  set(QUORIN_LAYER_PYTHON_OF ${Python3_EXECUTABLE} CACHE INTERNAL "")
endif()
set(QUORIN_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_layers.py)
set_property(GLOBAL PROPERTY QUORIN_LAYER_TARGETS "")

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
  quorin_check_layers(${name} FOLDER ${CMAKE_CURRENT_SOURCE_DIR} KIND LAYER LAYERS ${name})
endfunction()

# Names of targets that are not made in this configuration (a benchmark without the program)
# are passed over: a target that is made and never declared fails the configuration anyway.
function(quorin_check_layers)
  cmake_parse_arguments(PARSE_ARGV 0 CHECK "" "FOLDER;KIND" "LAYERS")
  if(NOT CHECK_FOLDER)
    message(FATAL_ERROR "quorin_check_layers(${ARGV}): name the targets' FOLDER")
  endif()
  get_filename_component(folder ${CHECK_FOLDER} ABSOLUTE)
  quorin_layer_reach(reach ${CHECK_LAYERS})
  foreach(target IN LISTS CHECK_UNPARSED_ARGUMENTS)
    if(NOT TARGET ${target})
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY QUORIN_LAYER_TARGETS ${target})
    set_property(GLOBAL PROPERTY QUORIN_LAYER_FOLDER_${target} ${folder})
    set_property(GLOBAL PROPERTY QUORIN_LINK_KIND_${target} ${CHECK_KIND})
    set_property(GLOBAL PROPERTY QUORIN_LINK_REACH_${target} ${reach})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(made_in ${target} SOURCE_DIR)
    if(NOT made_in STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      message(FATAL_ERROR "quorin_check_layers(${target}) belongs in ${made_in}/CMakeLists.txt, "
        "where ${target} is made: only there can a step be added before it links")
    endif()
    # The rules are written once every target is declared (quorin_check_every_target).
    set(rules ${CMAKE_BINARY_DIR}/layers/${target}.rules)
    add_custom_command(TARGET ${target} PRE_LINK
      COMMAND ${QUORIN_LAYER_PYTHON} -S ${QUORIN_LAYER_CHECK_SCRIPT}
        ${CMAKE_BINARY_DIR}/layers/project.rules ${rules}
      VERBATIM)
    # A change of what it may read and link checks the target again. (A change of the check
    # itself reaches each target when it next links; the tests check every target at once.)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${rules})
    # On a refusal the check asks the compiler again which file included the one refused.
    set_property(TARGET ${target} PROPERTY EXPORT_COMPILE_COMMANDS ON)
  endforeach()
endfunction()

# What each target may link and read of the project's own targets, in one table. A row names a
# target or a kind (LAYER: each quorin_layer; TEST: each test program; APP: the program and its
# pieces; BENCH: the benchmarks; FUZZ: the fuzz targets), then what it may link: targets by
# name, REACH for the layers its declaration names and those below them (a layer: itself and
# those below it), and PLATFORM for every library of the platform. A platform library's row
# names those it stands on (docs/architecture.md, Layers): it may link them and what lies below
# them, nothing else. Libraries from elsewhere (PkgConfig::CAIRO, OpenSSL::Crypto, GTest::gtest)
# are not the table's business. A target's own row comes before its kind's.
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
  "APP: REACH PLATFORM quorin_program"
  "test_support: REACH PLATFORM"
  "gateway_server:"
  "quorin-gateway: gateway_server"
  "gateway_tests: gateway_server"
  "app_tests: REACH PLATFORM test_support quorin_program gateway_server"
  "TEST: REACH PLATFORM test_support"
  "BENCH: REACH PLATFORM bench_app quorin_program gateway_server"
  "FUZZ: REACH PLATFORM fuzz_support gateway_server")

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
  if(NOT found)
    message(FATAL_ERROR "QUORIN_LINK_TABLE (cmake/QuorinLayers.cmake) has no row for ${target} "
      "nor for its kind \"${kind}\": say what it may link")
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

# Every target the directory `dir` and those under it make.
function(quorin_targets_under dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quorin_targets_under(${subdirectory} theirs)
    list(APPEND targets ${theirs})
  endforeach()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Every target that compiles code is declared; the edges each declares are checked against the
# table, and each gets its check before it links. Run once the top folder is done, so that the
# edges added after a target was declared count as much as those quorin_layer adds.
function(quorin_check_every_target)
  get_property(declared GLOBAL PROPERTY QUORIN_LAYER_TARGETS)
  quorin_targets_under(${CMAKE_SOURCE_DIR} every)
  set(compiled "")
  set(undeclared "")
  foreach(target IN LISTS every)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      if(target IN_LIST declared)
        list(APPEND compiled ${target})
      else()
        list(APPEND undeclared ${target})
      endif()
    elseif(type STREQUAL "OBJECT_LIBRARY")
      message(FATAL_ERROR "${target} is an object library, which never links, so nothing "
        "checks what it read: make it a static library")
    endif()
  endforeach()
  if(undeclared)
    string(REPLACE ";" ", " undeclared "${undeclared}")
    message(FATAL_ERROR "No rule says what ${undeclared} may read and link: declare each with "
      "quorin_check_layers (cmake/QuorinLayers.cmake)")
  endif()

  # The edges declared, of every target named by the table or declared.
  set(tabled "")
  foreach(row IN LISTS QUORIN_LINK_TABLE)
    string(REGEX MATCH "^[^:]+" named "${row}")
    if(TARGET ${named})
      list(APPEND tabled ${named})
    endif()
  endforeach()
  list(APPEND tabled ${declared})
  list(REMOVE_DUPLICATES tabled)
  set(faults "")
  foreach(target IN LISTS tabled)
    quorin_link_allowed(${target} allowed said)
    quorin_declared_edge_faults(${target} "${allowed}" "${said}" target_faults)
    string(APPEND faults "${target_faults}")
  endforeach()
  if(faults)
    message(FATAL_ERROR "A link climbs the layers:\n${faults}"
      "What may link what is QUORIN_LINK_TABLE in cmake/QuorinLayers.cmake; a layer names the "
      "layers it links in quorin_layer(<folder> DEPENDS ...), and a screen of a layer above is "
      "opened by class name (docs/architecture.md).")
  endif()

  # The folders, and the files each target makes, for every check.
  set(project "source\t${CMAKE_SOURCE_DIR}\nbuild\t${CMAKE_BINARY_DIR}\n")
  foreach(target IN LISTS declared)
    get_property(folder GLOBAL PROPERTY QUORIN_LAYER_FOLDER_${target})
    string(APPEND project "folder\t${folder}\t${target}\n")
    if(target IN_LIST compiled)
      string(APPEND project "file\t$<TARGET_FILE:${target}>\t${target}\n")
    endif()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers/project.rules CONTENT "${project}")

  # The rules each target compiled is checked against before it links.
  foreach(target IN LISTS compiled)
    quorin_link_allowed(${target} allowed said)
    get_property(folder GLOBAL PROPERTY QUORIN_LAYER_FOLDER_${target})
    get_target_property(binary_dir ${target} BINARY_DIR)
    string(CONCAT rules "target\t${target}\nfolder\t${folder}\nbinary\t${binary_dir}\n"
      "said\t${said}\noutput\t$<TARGET_FILE:${target}>\n")
    foreach(other IN LISTS allowed)
      string(APPEND rules "may\t${other}\n")
    endforeach()
    string(APPEND rules "link\t${binary_dir}/CMakeFiles/${target}.dir/link.txt\n"
      "object\t$<JOIN:$<TARGET_OBJECTS:${target}>,\nobject\t>\n")
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers/${target}.rules CONTENT "${rules}")
  endforeach()
endfunction()

# The edges `target` declares that the table refuses, one line each.
function(quorin_declared_edge_faults target allowed said out)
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
  set(faults "")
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
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL quorin_check_every_target)
