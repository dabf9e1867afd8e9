# Writes the editor's translation template with lupdate:
#   cmake -DLUPDATE=... -DSOURCE_DIR=<editor folder> -DOUTPUT=<file.ts>
#         [-DMODEL_SOURCES=<file;file;...>] [-DEXPECT=<text;text;...>]
#         [-DEXPECT_LAYOUT_NAMES=<core/LayoutKinds.h>] -P TranslationTemplate.cmake
# MODEL_SOURCES are the model's files whose marked texts the editor shows
# (the layout names). With EXPECT, each text must be a source text of the
# template; a text missing from it no longer goes through translation. With
# EXPECT_LAYOUT_NAMES, every name of that header's kind table must be a
# source text of the template in the layout names' context.
foreach(required LUPDATE SOURCE_DIR OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "TranslationTemplate: ${required} is not set")
  endif()
endforeach()

file(GLOB sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(SORT sources)
list(APPEND sources ${MODEL_SOURCES})
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_dir})
# -no-obsolete: a text taken out of the code leaves the template too; the
# tables' UTF-16 texts are marked by QUILTANE_TRANSLATE_NOOP16.
execute_process(
  COMMAND ${LUPDATE} -silent -no-obsolete -tr-function-alias QT_TRANSLATE_NOOP+=QUILTANE_TRANSLATE_NOOP16 -locations relative ${sources} -ts ${OUTPUT}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed (${result}): ${errors}")
endif()

# The names of texts in texts that are not a source text of template.
function(missing_sources template texts result)
  set(missing "")
  foreach(text IN LISTS texts)
    # The template holds texts as XML.
    string(REPLACE "&" "&amp;" escaped "${text}")
    string(REPLACE "\"" "&quot;" escaped "${escaped}")
    string(REPLACE "<" "&lt;" escaped "${escaped}")
    string(FIND "${template}" "<source>${escaped}</source>" at)
    if(at LESS 0)
      list(APPEND missing "${text}")
    endif()
  endforeach()
  set(${result} "${missing}" PARENT_SCOPE)
endfunction()

if(DEFINED EXPECT OR DEFINED EXPECT_LAYOUT_NAMES)
  file(READ ${OUTPUT} template)
endif()

if(DEFINED EXPECT)
  missing_sources("${template}" "${EXPECT}" missing)
  if(missing)
    message(FATAL_ERROR "not in ${OUTPUT}: ${missing}")
  endif()
  message(STATUS "all ${OUTPUT} texts found")
endif()

if(DEFINED EXPECT_LAYOUT_NAMES)
  # The kinds' names, marked or not: the first text of each row of the
  # table, after the context of a mark.
  file(STRINGS ${EXPECT_LAYOUT_NAMES} lines)
  set(names "")
  set(in_table FALSE)
  set(kind_count "")
  set(context "")
  foreach(line IN LISTS lines)
    if(line MATCHES "kLayoutKindCount = ([0-9]+);")
      set(kind_count ${CMAKE_MATCH_1})
    elseif(line MATCHES "kLayoutNameContext\\[\\] = \"([^\"]+)\";")
      set(context ${CMAKE_MATCH_1})
    elseif(line MATCHES "kLayoutKinds = {{")
      set(in_table TRUE)
    elseif(in_table AND line MATCHES "^}};")
      set(in_table FALSE)
    elseif(in_table AND line MATCHES "^ *{(QUILTANE_TRANSLATE_NOOP16\\(\"[^\"]*\", *)?u?\"([^\"]*)\"")
      list(APPEND names "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  list(LENGTH names found)
  if(NOT context OR NOT kind_count OR NOT found EQUAL kind_count)
    message(FATAL_ERROR "${EXPECT_LAYOUT_NAMES}: read ${found} layout names of ${kind_count}, context '${context}'")
  endif()
  # Only the texts of that context count: a name may also be some other text.
  string(FIND "${template}" "<name>${context}</name>" start)
  set(in_context "")
  if(start GREATER_EQUAL 0)
    string(SUBSTRING "${template}" ${start} -1 in_context)
    string(FIND "${in_context}" "</context>" end)
    string(SUBSTRING "${in_context}" 0 ${end} in_context)
  endif()
  missing_sources("${in_context}" "${names}" missing)
  if(missing)
    message(FATAL_ERROR "not in context ${context} of ${OUTPUT}: ${missing}")
  endif()
  message(STATUS "all ${found} layout names found in context ${context}")
endif()
