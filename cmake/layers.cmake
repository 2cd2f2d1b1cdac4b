# Every folder of src/ is reached as "<folder>/name.h" only through an include root of its own:
# a directory in the build tree that holds a link to that one folder. A target gets the roots of
# the layers it links, so a header of a layer above it is not found and the build stops there.
# scripts/check-layers.sh checks the same order without building.

set(TAVRIN_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)

# tavrin_layer_root(<target> <folder>): "<folder>/..." reaches src/<folder>/ for <target> and
# for everything that links it.
function(tavrin_layer_root target folder)
  string(REPLACE "/" "_" root_name "${folder}")
  set(root ${TAVRIN_LAYER_ROOTS}/${root_name})
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# tavrin_interface_root(<target>): "platform/name.h" reaches the interfaces at the top of
# src/platform/ but none of the implementations in its subfolders.
function(tavrin_interface_root target)
  set(root ${TAVRIN_LAYER_ROOTS}/platform_interfaces)
  file(MAKE_DIRECTORY "${root}/platform")
  file(GLOB interfaces CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/*.h")
  foreach(header IN LISTS interfaces)
    get_filename_component(name "${header}" NAME)
    file(CREATE_LINK "${header}" "${root}/platform/${name}" SYMBOLIC)
  endforeach()
  target_include_directories(${target} INTERFACE "${root}")
endfunction()
