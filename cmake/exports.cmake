# Each library's export table is the union of the *.exports files in its source
# tree: one exported name per line, exactly as the dynamic symbol table shows it.
# The lists become a version script, so nothing outside them is exported.

function(rt_export_list target tree)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${tree}/*.exports)
  set(all_file ${CMAKE_BINARY_DIR}/${target}.exports)
  set(script ${CMAKE_BINARY_DIR}/${target}.map)
  string(REPLACE ";" "," joined "${lists}")
  add_custom_command(
    OUTPUT ${all_file} ${script}
    COMMAND ${CMAKE_COMMAND} -DOUT=${all_file} -DSCRIPT=${script} "-DEXPORT_LISTS=${joined}"
            -P ${CMAKE_SOURCE_DIR}/cmake/make_version_script.cmake
    DEPENDS ${lists} ${CMAKE_SOURCE_DIR}/cmake/make_version_script.cmake
    COMMENT "Export list of ${target}")
  add_custom_target(${target}_exports DEPENDS ${all_file} ${script})
  add_dependencies(${target} ${target}_exports)
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  set_property(TARGET ${target} PROPERTY RT_EXPORT_FILE ${all_file})
endfunction()
