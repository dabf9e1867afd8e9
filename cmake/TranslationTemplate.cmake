# Writes the editor's translation template with lupdate:
#   cmake -DLUPDATE=... -DSOURCE_DIR=<editor folder> -DOUTPUT=<file.ts>
#         [-DEXPECT=<text;text;...>] -P TranslationTemplate.cmake
# With EXPECT, each text must be a source text of the template; a text
# missing from it no longer goes through translation.
foreach(required LUPDATE SOURCE_DIR OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "TranslationTemplate: ${required} is not set")
  endif()
endforeach()

file(GLOB sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(SORT sources)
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

if(DEFINED EXPECT)
  file(READ ${OUTPUT} template)
  set(missing "")
  foreach(text IN LISTS EXPECT)
    # The template holds texts as XML.
    string(REPLACE "&" "&amp;" escaped "${text}")
    string(REPLACE "\"" "&quot;" escaped "${escaped}")
    string(FIND "${template}" "<source>${escaped}</source>" at)
    if(at LESS 0)
      list(APPEND missing "${text}")
    endif()
  endforeach()
  if(missing)
    message(FATAL_ERROR "not in ${OUTPUT}: ${missing}")
  endif()
  message(STATUS "all ${OUTPUT} texts found")
endif()
