# The library rule shared by the normal build and the fuzz build.
#
# veltracom_library(<name> LIBS ...): one static library per folder of src/,
# every .cpp and .h of that folder but main.cpp. Only a library whose name ends
# in _gui may reach Qt Widgets, directly or through what it links: cores stay
# free of windows, so that tests and other programs can link them alone.
include_guard(GLOBAL)

set(VELTRACOM_SRC_DIR ${CMAKE_CURRENT_LIST_DIR}/../src)
cmake_path(NORMAL_PATH VELTRACOM_SRC_DIR)

function(veltracom_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${VELTRACOM_SRC_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(NOT name MATCHES "_gui$")
    # Checked once every folder has been read, so that links added later count
    # too (a deferred call sees its arguments' variables only when it runs).
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _veltracom_refuse_widgets [[${name}]])")
  endif()
endfunction()

# Fails the configuration when <name> links Qt Widgets, directly or through
# any library it links.
function(_veltracom_refuse_widgets name)
  set(pending ${name})
  set(seen "")
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    if(target MATCHES "^Qt6?::Widgets$")
      message(FATAL_ERROR "${name} links Qt Widgets; only a library whose name ends in _gui may.")
    endif()
    get_target_property(own ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(item IN LISTS own interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
      if(TARGET "${item}")
        list(APPEND pending ${item})
      endif()
    endforeach()
  endwhile()
endfunction()
