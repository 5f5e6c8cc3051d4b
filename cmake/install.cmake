# Install rules: both libraries with versioned sonames, the callers' headers,
# a CMake package (find_package(vexil) gives vexil::vexil and vexil::ombra)
# and pkg-config files; CPack makes a Debian package of the same tree.
#
# The libraries are 32-bit x86 code: by default they go to lib32, where an
# amd64 Debian system keeps its 32-bit libraries (the linker's -m32 search
# path and the loader's biarch path).
if(NOT DEFINED CMAKE_INSTALL_LIBDIR)
  set(CMAKE_INSTALL_LIBDIR lib32 CACHE PATH "Object code libraries (lib32)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(RT_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/vexil)
# The CMake package goes under lib/, where find_package looks whatever the
# consumer's word size and distribution (Debian's CMake does not search lib32).
set(RT_INSTALL_CMAKEDIR lib/cmake/vexil)

foreach(lib vexil ombra)
  set_target_properties(${lib} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  # Callers include "vexil/frame.h", "ombra/errors.h", "rt_api.h"; they are
  # 32-bit code too.
  target_include_directories(${lib} INTERFACE
    $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${RT_INSTALL_INCLUDEDIR}>)
  target_compile_options(${lib} INTERFACE $<INSTALL_INTERFACE:-m32>)
  target_link_options(${lib} INTERFACE $<INSTALL_INTERFACE:-m32>)
endforeach()
# A Fortran 90 program calls the Fortran 77 run time as well.
target_link_libraries(vexil INTERFACE ombra)

install(TARGETS vexil ombra EXPORT vexilTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT development)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/ DESTINATION ${RT_INSTALL_INCLUDEDIR}
        COMPONENT development FILES_MATCHING PATTERN "*.h")
install(EXPORT vexilTargets NAMESPACE vexil:: DESTINATION ${RT_INSTALL_CMAKEDIR} COMPONENT development)

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/vexilConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/vexilConfig.cmake
                              INSTALL_DESTINATION ${RT_INSTALL_CMAKEDIR})
# The libraries are 32-bit whatever the compiler's default: the package
# accepts only 32-bit consumers.
set(rt_host_pointer_size ${CMAKE_SIZEOF_VOID_P})
set(CMAKE_SIZEOF_VOID_P 4)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/vexilConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
set(CMAKE_SIZEOF_VOID_P ${rt_host_pointer_size})
install(FILES ${CMAKE_BINARY_DIR}/vexilConfig.cmake ${CMAKE_BINARY_DIR}/vexilConfigVersion.cmake
        DESTINATION ${RT_INSTALL_CMAKEDIR} COMPONENT development)

# The pkg-config files find the prefix from their own place, so a staged or
# relocated tree (cmake --install --prefix DIR) works as well.
file(RELATIVE_PATH RT_PC_TO_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" RT_PC_TO_PREFIX "${RT_PC_TO_PREFIX}")
foreach(pc vexil ombra)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/${pc}.pc.in ${CMAKE_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT development)
endforeach()

# cpack -G DEB: one package with the libraries, headers and both package files.
set(CPACK_PACKAGE_NAME vexil-runtime)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fortran 90 and Fortran 77 run-time libraries for 32-bit x86 (libvexil, libombra)")
set(CPACK_PACKAGE_CONTACT "vexil maintainers <vexil@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6-i386, lib32stdc++6, lib32gcc-s1")
set(CPACK_DEB_COMPONENT_INSTALL OFF)
include(CPack)

# The Hershey glyph data: HERSHEY.FNT (made by tools/make_hershey_font from the
# public-domain Hershey fonts) with the acknowledgements its licence asks
# for.  The host's font loader looks for it here after the current and the
# program's directory.
set(RT_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/ombra)
target_compile_definitions(rthost PRIVATE RT_INSTALLED_DATA_DIR="${CMAKE_INSTALL_FULL_DATADIR}/ombra")
install(FILES ${CMAKE_SOURCE_DIR}/data/HERSHEY.FNT ${CMAKE_SOURCE_DIR}/data/HERSHEY-FONTS-ACKNOWLEDGEMENTS
        DESTINATION ${RT_INSTALL_DATADIR} COMPONENT runtime)
