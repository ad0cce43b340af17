# The layers of the program and the includes each may make.
#
# okna_layer(<target> USES <target>...) is called once per library, in its
# folder's CMakeLists.txt, after add_library. It links the layers the library
# may use (PUBLIC: their headers are part of its own) and records the folders
# whose headers it may include: its own and those of every layer it uses,
# directly or through another. Before the library compiles, a check reads
# every header and source of its folder and fails the build on an include of
# a project folder outside that set.

set(OKNA_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

# The project folders whose headers are included as "folder/name.h".
set(OKNA_LAYER_FOLDERS text files calc/formula calc/product db shell forms catalogues
  orders docx documents app)

function(okna_layer target)
  cmake_parse_arguments(L "" "" "USES" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(allowed ${folder})
  foreach(used IN LISTS L_USES)
    get_property(used_allowed GLOBAL PROPERTY OKNA_LAYER_ALLOWED_${used})
    if(NOT used_allowed)
      message(FATAL_ERROR "${target} uses ${used}, which is not a layer defined before it")
    endif()
    list(APPEND allowed ${used_allowed})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY OKNA_LAYER_ALLOWED_${target} ${allowed})
  target_link_libraries(${target} PUBLIC ${L_USES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})

  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.layer-check)
  # lists travel joined by "|", since ";" would split the command
  list(JOIN allowed "|" allowed_arg)
  list(JOIN OKNA_LAYER_FOLDERS "|" folders_arg)
  list(JOIN files "|" files_arg)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTARGET=${target} -DALLOWED=${allowed_arg}
      -DFOLDERS=${folders_arg} -DFILES=${files_arg} -DSTAMP=${stamp} -P ${OKNA_LAYER_CHECK}
    DEPENDS ${files} ${OKNA_LAYER_CHECK}
    COMMENT "Layer check: ${folder}" VERBATIM)
  add_custom_target(${target}_layer_check DEPENDS ${stamp})
  add_dependencies(${target} ${target}_layer_check)
endfunction()
