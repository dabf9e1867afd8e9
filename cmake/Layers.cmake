# Holds the layers to their rules as part of the build: an include that runs
# upward stops it (checked again whenever a layer's file changes), and so
# does a source file that its folder's target does not list.
set(layer_folders platform resources core generate editor plugin driver)
set(layer_files "")
foreach(folder IN LISTS layer_folders)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  list(APPEND layer_files ${files})
endforeach()

set(layers_stamp ${CMAKE_BINARY_DIR}/layers.checked)
add_custom_command(
  OUTPUT ${layers_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${layers_stamp}
  DEPENDS ${layer_files} ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
  COMMENT "Checking the includes between the layers"
  VERBATIM)
add_custom_target(quiltane_layers DEPENDS ${layers_stamp})
foreach(target corvaneplatform quiltane_resources quiltane_model quiltane_generate quiltane_editor
               quiltane_extension quiltane_plugin quiltane_driver_lib)
  add_dependencies(${target} quiltane_layers)
endforeach()

# Every source file of a folder is built by its target.
foreach(pair platform:corvaneplatform core:quiltane_model generate:quiltane_generate editor:quiltane_editor
             plugin:quiltane_extension driver:quiltane_driver_lib)
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 folder)
  list(GET pair 1 target)
  get_target_property(listed ${target} SOURCES)
  file(GLOB sources ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(name ${source} NAME)
    if(NOT name IN_LIST listed AND NOT name MATCHES "^(ModuleEntry|main)\\.cpp$")
      message(FATAL_ERROR "${folder}/${name} is not listed in ${folder}/CMakeLists.txt")
    endif()
  endforeach()
endforeach()
