cmake_minimum_required(VERSION 3.25)
# Script mode: cmake -DLAYER_LISTS=<list.cmake;...> [-DSTAMP=<file>] -P CheckLayerIncludes.cmake
#
# Each list (written by quorin_check_includes) names a target, its files and the layers it may
# include. An #include whose path starts with a folder at the top of the source tree reaches
# through the source root: that folder must be one of those layers. Any other top-level folder
# (a layer above or beside, app/, gateway/, tests/, bench/, platform/...) is a fault, and so is
# climbing with "..". Paths that start with no such folder (the platform's "ui/...", a library's
# <nlohmann/...>, a header beside the file) are left alone. All faults are printed and the script
# fails; on success it touches STAMP when given.
set(faults "")
foreach(list_file ${LAYER_LISTS})
  include(${list_file})
  foreach(file ${LAYER_FILES})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH shown ${LAYER_SOURCE_DIR} ${file})
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" path "${line}")
      if(path MATCHES "(^|/)\\.\\./")
        string(APPEND faults "  ${shown} includes \"${path}\": name the folder from the top "
          "instead of climbing with ..\n")
        continue()
      endif()
      if(NOT path MATCHES "^([A-Za-z0-9_]+)/")
        continue()
      endif()
      set(folder ${CMAKE_MATCH_1})
      if(IS_DIRECTORY ${LAYER_SOURCE_DIR}/${folder} AND NOT folder IN_LIST LAYER_ALLOWED)
        if(LAYER_ALLOWED)
          string(REPLACE ";" ", " reach "${LAYER_ALLOWED}")
        else()
          set(reach "no folder of the source tree")
        endif()
        string(APPEND faults "  ${shown} includes \"${path}\", but ${LAYER_TARGET} may include "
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
