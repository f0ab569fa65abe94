# Installs libvum for programs built elsewhere: the shared library, its headers, a CMake package
# (find_package(Vum) gives Vum::vum) and a pkg-config file (pkg-config vum).
include(CMakePackageConfigHelpers)

set(VUM_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Vum)

install(TARGETS vum EXPORT VumTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT library NAMELINK_COMPONENT library)
# The builds for higher processor levels where the dynamic loader looks for them; programs link
# the baseline's libvum.so, so these need no link of that name.
foreach(level ${VUM_EXTRA_LEVELS})
  install(TARGETS vum_${level} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/glibc-hwcaps/${level}
    COMPONENT library NAMELINK_SKIP)
endforeach()
install(FILES include/vum/vum.h ${VUM_GENERATED_INCLUDE_DIR}/vum/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vum COMPONENT library)

install(EXPORT VumTargets NAMESPACE Vum:: DESTINATION ${VUM_CMAKE_DIR} COMPONENT library)
configure_package_config_file(cmake/VumConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/VumConfig.cmake
  INSTALL_DESTINATION ${VUM_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VumConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VumConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/VumConfigVersion.cmake
  DESTINATION ${VUM_CMAKE_DIR} COMPONENT library)

# The pkg-config file finds the prefix from its own place, so the installed tree may be moved
# (and `cmake --install --prefix` may choose it at install time).
set(VUM_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH VUM_PKGCONFIG_TO_PREFIX /${VUM_PKGCONFIG_DIR} /)
configure_file(cmake/vum.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vum.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vum.pc DESTINATION ${VUM_PKGCONFIG_DIR} COMPONENT library)
