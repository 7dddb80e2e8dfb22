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
  set_property(TARGET ${target} PROPERTY ORVANE_DEPENDS "${M_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY ORVANE_MODULES ${target})
endfunction()

# orvane_link_modules(<target> <module>...): links every object of the named modules and of
# the modules they depend on (an object library does not pass its dependencies' objects on).
# Dependencies are read when the build is generated, so modules may be named in any order.
function(orvane_link_modules target)
  target_link_libraries(${target} PRIVATE ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY ORVANE_LINKED_MODULES ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ORVANE_LINKING_TARGETS ${target})
endfunction()

# Called once at the end of the top-level list: adds the modules each linking target reaches
# through DEPENDS.
function(orvane_link_module_closure)
  get_property(targets GLOBAL PROPERTY ORVANE_LINKING_TARGETS)
  list(REMOVE_DUPLICATES targets)
  foreach(target ${targets})
    get_property(pending TARGET ${target} PROPERTY ORVANE_LINKED_MODULES)
    set(seen ${pending})
    while(pending)
      list(POP_FRONT pending module)
      if(TARGET ${module})
        get_property(deps TARGET ${module} PROPERTY ORVANE_DEPENDS)
        foreach(dep ${deps})
          if(NOT dep IN_LIST seen)
            list(APPEND seen ${dep})
            list(APPEND pending ${dep})
            target_link_libraries(${target} PRIVATE ${dep})
          endif()
        endforeach()
      endif()
    endwhile()
  endforeach()
endfunction()
