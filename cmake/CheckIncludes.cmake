# Refuses an include that runs upward between the layers. Run as a script:
#   cmake -DSOURCE_DIR=<tree> -P CheckIncludes.cmake
# Every #include "folder/..." in a file of a layer folder must name that
# folder or one the layer may use; an error lists each offender as
# file:line: the include and the folders allowed there, one a line.

cmake_minimum_required(VERSION 3.25)

# What each folder may include, itself counted.
set(allowed_platform platform)
set(allowed_resources platform resources)
set(allowed_core platform resources core)
set(allowed_generate platform core generate)
set(allowed_editor platform resources core editor)
set(allowed_plugin platform resources core generate editor plugin)
# The driver loads the plug-in and includes only the host interface and the
# record's format from core/ (headers; it links no code of the plug-in).
set(allowed_driver platform core driver)
set(layers platform resources core generate editor plugin driver)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes.cmake: set SOURCE_DIR")
endif()

set(offenders "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.cpp ${SOURCE_DIR}/${layer}/*.h)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(STRINGS ${file} all_lines)
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "\"([A-Za-z_]+)/")
        continue()  # a file of the same folder, or none of ours
      endif()
      set(target ${CMAKE_MATCH_1})
      if(NOT target IN_LIST layers)
        continue()
      endif()
      if(NOT target IN_LIST allowed_${layer})
        list(FIND all_lines "${line}" index)
        math(EXPR number "${index} + 1")
        file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
        string(REPLACE ";" ", " may "${allowed_${layer}}")
        string(STRIP "${line}" text)
        list(APPEND offenders "  ${name}:${number}: ${text}: ${layer}/ may include only ${may}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "Includes that run upward between the layers:\n${report}")
endif()
