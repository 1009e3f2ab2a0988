# The generators run on the build machine. A native build exports them (VordHostTools.cmake in
# its build folder); a build for another machine imports that file with -DVORD_HOST_TOOLS_DIR
# and each tools/*/CMakeLists.txt then skips building the tool it finds already defined
# (`if(NOT TARGET <tool>)`), while the commands that run it stay the same.
set(VORD_HOST_TOOLS vord-art bankgen bank-lists vord-course vord-drivelogs vord-roadsigns vord-bank
  vord-signref)

if(VORD_HOST_TOOLS_DIR)
  set(vord_host_tools_file ${VORD_HOST_TOOLS_DIR}/VordHostTools.cmake)
  if(NOT EXISTS ${vord_host_tools_file})
    message(FATAL_ERROR "VORD_HOST_TOOLS_DIR: ${vord_host_tools_file} does not exist; "
                        "configure and build a native build there first")
  endif()
  include(${vord_host_tools_file})
  foreach(tool ${VORD_HOST_TOOLS})
    if(NOT TARGET ${tool})
      message(FATAL_ERROR "${vord_host_tools_file} does not define the tool ${tool}")
    endif()
  endforeach()
  message(STATUS "Generators imported from ${VORD_HOST_TOOLS_DIR}")
endif()

function(vord_export_host_tools)
  if(VORD_HOST_TOOLS_DIR)
    return()
  endif()
  export(TARGETS ${VORD_HOST_TOOLS} FILE ${CMAKE_BINARY_DIR}/VordHostTools.cmake)
endfunction()
