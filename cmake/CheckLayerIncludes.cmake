cmake_minimum_required(VERSION 3.25)
# Script mode: cmake -DLAYER_LISTS=<list.cmake;...> [-DSTAMP=<file>] -P CheckLayerIncludes.cmake
#
# Each list (written by quorin_check_includes) names a target, its files and the layers it may
# include. Every include directive is read as the preprocessor reads it, however it is spelt
# ("%:" for "#", a backslash joining lines, comments around the directive's name). Its operand
# must be a path in "..." or <...>: a macro names a file the check cannot see, and is refused.
# The path is taken without its "." segments and doubled slashes; climbing with ".." anywhere or
# an absolute path is a fault. A quoted path found beside the including file is that file, and
# passes. Otherwise a path whose first folder is a folder at the top of the source tree reaches
# through the source root: that folder must be one of the target's layers. Any other top-level
# folder (a layer above or beside, app/, gateway/, tests/, bench/, platform/...) is a fault.
# Paths that start with no such folder (the platform's "ui/...", a library's <nlohmann/...>, a
# header beside the file) are left alone. All faults are printed and the script fails; on
# success it touches STAMP when given.

# The operands of the include directives of `file`, as written ("a.h", <b.h>, MACRO).
function(layer_include_operands file out)
  file(READ ${file} text)
  # A backslash at a line's end joins it to the next before directives are read.
  string(REGEX REPLACE "\\\\\r?\n" "" text "${text}")
  # No include path holds a semicolon, and CMake's lists split at them.
  string(REPLACE ";" "," text "${text}")
  # A comment within a line counts as a blank, before the directive too.
  set(comment "/\\*([^*\n]|\\*+[^*/\n])*\\*+/")
  string(REGEX MATCHALL "(^|\n)([ \t]|${comment})*(#|%:)[^\n]*" directives "${text}")
  set(operands "")
  foreach(directive IN LISTS directives)
    string(REGEX REPLACE "${comment}" " " directive "${directive}")
    if(directive MATCHES "^\n?[ \t]*(#|%:)[ \t]*(include_next|include|import)([^A-Za-z0-9_].*)?$")
      string(STRIP "${CMAKE_MATCH_3}" operand)
      list(APPEND operands "${operand}")
    endif()
  endforeach()
  set(${out} "${operands}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(list_file ${LAYER_LISTS})
  include(${list_file})
  if(LAYER_ALLOWED)
    string(REPLACE ";" ", " reach "${LAYER_ALLOWED}")
  else()
    set(reach "no folder of the source tree")
  endif()
  foreach(file ${LAYER_FILES})
    file(RELATIVE_PATH shown ${LAYER_SOURCE_DIR} ${file})
    get_filename_component(beside ${file} DIRECTORY)
    layer_include_operands(${file} operands)
    foreach(operand IN LISTS operands)
      if(operand MATCHES "^\"([^\"]*)\"")
        set(quoted TRUE)
      elseif(operand MATCHES "^<([^>]*)>")
        set(quoted FALSE)
      else()
        string(APPEND faults "  ${shown} includes ${operand}: a macro names a file the check "
          "cannot see; spell the path in \"...\" or <...>\n")
        continue()
      endif()
      set(path "${CMAKE_MATCH_1}")
      set(written "${CMAKE_MATCH_0}")
      if(path MATCHES "^/")
        string(APPEND faults "  ${shown} includes ${written}: an absolute path; name the file "
          "from the top of the source tree or of its library's folder\n")
        continue()
      endif()
      # "./a//b/./c.h" is "a/b/c.h".
      string(REPLACE "/" ";" segments "${path}")
      list(REMOVE_ITEM segments "" ".")
      if(".." IN_LIST segments)
        string(APPEND faults "  ${shown} includes ${written}: name the folder from the top "
          "instead of climbing with ..\n")
        continue()
      endif()
      list(LENGTH segments depth)
      if(depth LESS 2)
        continue()
      endif()
      string(REPLACE ";" "/" normal "${segments}")
      if(quoted AND EXISTS ${beside}/${normal})
        continue()
      endif()
      list(GET segments 0 folder)
      if(IS_DIRECTORY ${LAYER_SOURCE_DIR}/${folder} AND NOT folder IN_LIST LAYER_ALLOWED)
        string(APPEND faults "  ${shown} includes ${written}, but ${LAYER_TARGET} may include "
          "only ${reach}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "An include climbs the layers:\n${faults}"
    "A layer opens a screen of a layer above it by class name (ui::ControllerRegistry) and "
    "reaches it through an interface of its own; see docs/architecture.md.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
