# Module libraries are object libraries: every object of a module is linked into each binary
# that names the module, so classes which register themselves at start-up are never dropped.

define_property(GLOBAL PROPERTY ORVANE_MODULES
  BRIEF_DOCS "Module libraries in dependency order"
  FULL_DOCS "Module libraries in dependency order")

# orvane_module(<target> SOURCES ... [DEPENDS ...])
function(orvane_module target)
  cmake_parse_arguments(M "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${target} OBJECT ${M_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(M_DEPENDS)
    target_link_libraries(${target} PUBLIC ${M_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVANE_MODULES ${target})
endfunction()

# orvane_link_modules(<target> <module>...): links every object of the named modules.
# Objects of a module's own dependencies are not linked through it: name them all.
function(orvane_link_modules target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
